// Sharing a message, with or without a picture, the way the player's system shares things.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/render/Picture.h"

namespace engine {

// What every share target keeps to:
// - Share hands the text, and the picture unless it is empty, to wherever this system shares
//   things, and returns at once; the text goes unchanged and the picture pixel for pixel, alpha
//   included.
// - It returns false, with a "SHARE:" warning, when any part of it could not be handed on; what
//   could be handed on still is.
// - Each share stands alone: a share without a picture carries none from an earlier one.
class ShareTarget {
  public:
    virtual ~ShareTarget() = default;

    virtual bool Share(std::string_view text, const Picture& picture) = 0;
    bool ShareText(std::string_view text) { return Share(text, Picture{}); }
    // Where the last share's picture was kept, when this target keeps pictures as files; empty
    // otherwise, or when the last share had none or it could not be kept.
    virtual std::filesystem::path LastPictureFile() const { return {}; }
};

}  // namespace engine
