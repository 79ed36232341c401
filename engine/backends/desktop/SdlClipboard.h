// The desktop clipboard through SDL, which reaches the X11 or Wayland selection of the window.
#pragma once

#include "engine/platform/Clipboard.h"

namespace engine {

// SDL keeps the clipboard in its video subsystem, which the window starts: without an open
// window (or another owner of SDL video) every call fails with a "SHARE:" warning. Video drivers
// without a system clipboard (offscreen) keep the text inside SDL, for this process only.
class SdlClipboard final : public Clipboard {
  public:
    bool SetText(std::string_view text) override;
    std::string GetText() const override;
};

}  // namespace engine
