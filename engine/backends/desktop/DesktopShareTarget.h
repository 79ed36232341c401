// Sharing on a desktop: the text goes to the clipboard, the picture into a folder as a PNG file.
#pragma once

#include <filesystem>

#include "engine/platform/Clipboard.h"
#include "engine/platform/ShareTarget.h"

namespace engine {

// A desktop has no share sheet, so the player pastes the text and attaches the saved picture
// wherever they like. Pictures are numbered share-1.png, share-2.png, ... one past the highest
// already in the folder, so earlier shares are never overwritten; the folder (the data folder's
// "shares") is made when the first picture is saved.
class DesktopShareTarget final : public ShareTarget {
  public:
    DesktopShareTarget(Clipboard& clipboard, std::filesystem::path folder);

    bool Share(std::string_view text, const Picture& picture) override;

    // The file the last share saved its picture to; empty when it had none or saving failed.
    const std::filesystem::path& LastPictureFile() const { return _lastPictureFile; }
    const std::filesystem::path& Folder() const { return _folder; }

  private:
    std::filesystem::path NextPictureFile() const;

    Clipboard& _clipboard;
    std::filesystem::path _folder;
    std::filesystem::path _lastPictureFile;
};

}  // namespace engine
