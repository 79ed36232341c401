// Puts a share's text on the clipboard and saves its picture as the next numbered PNG file.
#include "engine/backends/desktop/DesktopShareTarget.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr std::string_view PREFIX = "share-";
constexpr std::string_view SUFFIX = ".png";

// The N of "share-N.png", or 0 for any other name.
unsigned long PictureNumber(const std::string& name) {
    if (name.size() <= PREFIX.size() + SUFFIX.size() || !name.starts_with(PREFIX) ||
        !name.ends_with(SUFFIX)) {
        return 0;
    }
    const char* first = name.data() + PREFIX.size();
    const char* last = name.data() + name.size() - SUFFIX.size();
    unsigned long number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    return error == std::errc{} && end == last ? number : 0;
}

}  // namespace

DesktopShareTarget::DesktopShareTarget(Clipboard& clipboard, std::filesystem::path folder)
    : _clipboard(clipboard), _folder(std::move(folder)) {}

bool DesktopShareTarget::Share(std::string_view text, const Picture& picture) {
    _lastPictureFile.clear();
    // The clipboard gives its own "SHARE:" warning when it fails.
    bool handedOn = _clipboard.SetText(text);
    if (picture.Empty()) return handedOn;

    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) {
        Debug::LogWarning(fmt::format("SHARE: the picture cannot be saved: no folder {}: {}",
                                      _folder.string(), error.message()));
        return false;
    }
    const std::filesystem::path file = NextPictureFile();
    if (!picture.WritePng(file)) {
        Debug::LogWarning(fmt::format("SHARE: the picture cannot be saved to {}", file.string()));
        return false;
    }
    _lastPictureFile = file;
    Debug::Log(fmt::format("SHARE: picture saved to {}", file.string()));
    return handedOn;
}

std::filesystem::path DesktopShareTarget::NextPictureFile() const {
    unsigned long highest = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(_folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        highest = std::max(highest, PictureNumber(it->path().filename().string()));
    }
    return _folder / fmt::format("{}{}{}", PREFIX, highest + 1, SUFFIX);
}

}  // namespace engine
