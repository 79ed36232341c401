// Puts a share's text on the clipboard and saves its picture under a name of its own.
#include "engine/backends/desktop/DesktopShareTarget.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

// Names tried run from the bare stamp through "-2" up to "-1000"; when all of them are taken the
// share fails instead of searching on.
constexpr int MAX_SUFFIX = 1000;

}  // namespace

DesktopShareTarget::DesktopShareTarget(Clipboard& clipboard, std::filesystem::path folder,
                                       std::function<std::string()> stamp)
    : _clipboard(clipboard), _folder(std::move(folder)), _stamp(std::move(stamp)) {}

// The result is 19 characters, as in "2026-12-26_04-13-49", so it fits the buffer with its
// terminator. Two shares in the same second get the same stamp, which ClaimName settles with a
// suffix.
std::string DesktopShareTarget::LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

// A variable that is set but blank counts as unset.
std::filesystem::path DesktopShareTarget::UserPicturesFolder() {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && pictures[0] != '\0') {
        return pictures;
    }
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        return std::filesystem::path(home) / "Pictures";
    }
    return {};
}

// True needs both halves to succeed: when the picture cannot be saved the result is false, even if
// the text has already reached the clipboard.
bool DesktopShareTarget::Share(std::string_view text, const Picture& picture) {
    // Cleared before anything can fail, so a share without a picture never leaves the path of an
    // earlier one behind.
    _lastPictureFile.clear();
    // The clipboard gives its own "SHARE:" warning when it fails.
    bool handedOn = _clipboard.SetText(text);
    if (picture.Empty()) return handedOn;

    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(_folder, error);
    if (error) {
        Debug::LogWarning(fmt::format("SHARE: the picture cannot be saved: no folder {}: {}",
                                      _folder.string(), error.message()));
        return false;
    }
    // Written under a name nobody else picks, then linked to the first free real name: a link
    // fails rather than replace a file that is already there.
    const std::filesystem::path written =
        _folder / fmt::format(".share-{}-{}.png.part", getpid(), _stamp());
    std::filesystem::path file;
    const bool saved = picture.WritePng(written) && ClaimName(written, file);
    // After a successful link the file has two names, and removing this one leaves the claimed
    // one. It runs on failure too, so no part file stays behind; an error from the removal itself
    // is ignored.
    std::filesystem::remove(written, error);
    if (!saved) {
        Debug::LogWarning(
            fmt::format("SHARE: the picture cannot be saved in {}", _folder.string()));
        return false;
    }
    _lastPictureFile = file;
    Debug::Log(fmt::format("SHARE: picture saved to {}", file.string()));
    return handedOn;
}

bool DesktopShareTarget::ClaimName(const std::filesystem::path& written,
                                   std::filesystem::path& claimed) const {
    // Taken once, so every suffix tried belongs to the same stem even if the clock moves on.
    const std::string stem = _stamp();
    for (int n = 1; n <= MAX_SUFFIX; ++n) {
        const std::filesystem::path candidate =
            _folder / (n == 1 ? stem + ".png" : fmt::format("{}-{}.png", stem, n));
        if (link(written.c_str(), candidate.c_str()) == 0) {
            claimed = candidate;
            return true;
        }
        // Only a taken name is worth another try; any other error ends the search.
        if (errno != EEXIST) {
            Debug::LogWarning(fmt::format("SHARE: cannot name the picture {}: {}",
                                          candidate.string(), std::strerror(errno)));
            return false;
        }
    }
    return false;
}

}  // namespace engine
