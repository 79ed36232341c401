// The more-games board's canvas: a source panel and a portrait and a landscape card.
#pragma once

#include <string>

namespace engine {
class World;
}  // namespace engine

class BoardAdsVantrel;

namespace content {

// Builds the board's object in the scene being loaded, with its own canvas over the start
// screen. The board stays invisible until its pictures are in place; `baseUrl` is the
// cross-promotion service, empty for none.
BoardAdsVantrel* BuildBoard(engine::World& world, const std::string& baseUrl);

}  // namespace content
