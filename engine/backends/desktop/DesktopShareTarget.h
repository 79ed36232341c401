// Sharing on a desktop: the text goes to the clipboard, the picture into a folder as a PNG file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/Clipboard.h"
#include "engine/platform/ShareTarget.h"

namespace engine {

// A desktop has no share sheet, so the player pastes the text and attaches the saved picture
// wherever they like. A picture is named by the local date and time of the share
// ("2026-12-26_04-13-49.png"); when that name is taken, "-2", "-3", ... follow it, so no file is
// ever overwritten, not even one another program writes at the same moment. The folder is made
// when the first picture is saved.
class DesktopShareTarget final : public ShareTarget {
  public:
    // `stamp` gives the name of a picture shared now, without the extension; by default the
    // local time as above.
    DesktopShareTarget(Clipboard& clipboard, std::filesystem::path folder,
                       std::function<std::string()> stamp = LocalTimeStamp);

    bool Share(std::string_view text, const Picture& picture) override;

    // The file the last share saved its picture to; empty when it had none or saving failed.
    std::filesystem::path LastPictureFile() const override { return _lastPictureFile; }
    const std::filesystem::path& Folder() const { return _folder; }

    static std::string LocalTimeStamp();
    // The user's pictures folder: $XDG_PICTURES_DIR, else ~/Pictures; empty without a home.
    static std::filesystem::path UserPicturesFolder();

  private:
    // Puts the written file under the first free name; false when none could be taken.
    bool ClaimName(const std::filesystem::path& written, std::filesystem::path& claimed) const;

    Clipboard& _clipboard;
    std::filesystem::path _folder;
    std::function<std::string()> _stamp;
    std::filesystem::path _lastPictureFile;
};

}  // namespace engine
