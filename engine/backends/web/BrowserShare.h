// The browser's clipboard and share sheet.
#pragma once

#include <string>

#include "engine/platform/Clipboard.h"
#include "engine/platform/ShareTarget.h"

namespace engine {

// The page writes the system clipboard (navigator.clipboard) but may not read it without asking
// the player, so GetText gives back the text this page set last. Without the clipboard API,
// SetText is false with a "SHARE:" warning.
class BrowserClipboard final : public Clipboard {
  public:
    bool SetText(std::string_view text) override;
    std::string GetText() const override { return _text; }

  private:
    std::string _text;
};

// On a browser with a share sheet (phones), the text and the picture as a PNG file go to it, and
// from there to the phone's apps; elsewhere the text goes to the clipboard and the picture is
// offered as a download. The sheet answers later: a share the player cancels is not a failure.
class BrowserShareTarget final : public ShareTarget {
  public:
    explicit BrowserShareTarget(Clipboard& clipboard) : _clipboard(clipboard) {}

    bool Share(std::string_view text, const Picture& picture) override;

  private:
    Clipboard& _clipboard;
};

}  // namespace engine
