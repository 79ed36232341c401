// The game's call for opening an address, forwarded to the engine's UrlOpener service.
#include "engine/platform/UrlOpener.h"

#include <cassert>

#include "engine/Engine.h"

namespace engine {

void UrlOpener::OpenURL(std::string_view url) {
    UrlOpener* opener = Engine::Current().Service<UrlOpener>();
    assert(opener && "UrlOpener: provide a UrlOpener to the engine before the game opens links");
    if (opener) opener->Open(url);
}

}  // namespace engine
