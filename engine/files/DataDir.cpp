// Finding and creating the persistent data folder.
#include "engine/files/DataDir.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

// Chooses the data folder and creates it. Resolve only works out a path, from the explicit folder,
// the environment or the password entry; Open calls it, creates the folder and returns a DataDir
// whose error text is empty on success. The overloads without an Environment pass ProcessVariable,
// so a caller can supply its own lookup instead of the real variables.
std::optional<std::string> ProcessVariable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<std::filesystem::path> AbsoluteVariable(const DataDir::Environment& environment,
                                                      std::string_view name) {
    const auto value = environment(name);
    // Unset, empty and relative values all count as absent, which lets Resolve move on to its next
    // choice.
    if (!value || value->empty()) {
        return std::nullopt;
    }
    std::filesystem::path path(*value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::filesystem::path> PasswordHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fallback size.
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is not an error to getpwuid_r: it returns 0 and leaves found null,
    // so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
        return std::nullopt;
    }
    // pw_dir points into buffer, so the path must copy it before this function returns.
    return std::filesystem::path(found->pw_dir);
}

}  // namespace

std::filesystem::path DataDir::Resolve(std::string_view explicitDir, std::string_view appFolder,
                                       const Environment& environment) {
    if (!explicitDir.empty()) {
        std::error_code ec;
        auto path = std::filesystem::absolute(std::filesystem::path(explicitDir), ec);
        // If the working folder cannot be read, the path stays as given. Normalising is textual:
        // "a/../b" becomes "b" without looking at links on disk.
        return (ec ? std::filesystem::path(explicitDir) : path).lexically_normal();
    }
    if (auto xdg = AbsoluteVariable(environment, "XDG_DATA_HOME")) {
        return *xdg / appFolder;
    }
    auto home = AbsoluteVariable(environment, "HOME");
    if (!home) {
        home = PasswordHome();
    }
    if (!home) {
        return {};
    }
    return *home / ".local" / "share" / appFolder;
}

std::filesystem::path DataDir::Resolve(std::string_view explicitDir, std::string_view appFolder) {
    return Resolve(explicitDir, appFolder, ProcessVariable);
}

DataDir DataDir::Open(std::string_view explicitDir, std::string_view appFolder,
                      const Environment& environment) {
    auto path = Resolve(explicitDir, appFolder, environment);
    auto failed = [&](std::string error) {
        Debug::LogWarning(fmt::format("DATADIR: {}", error));
        // The path is kept on failure too, so Path() still names the folder that was tried.
        return DataDir(path, std::move(error));
    };
    if (path.empty()) {
        return failed(
            "no data folder: HOME is not set and the user has no home folder; "
            "pass --data-dir");
    }
    std::error_code ec;
    // A folder that already exists is no error here, so later runs open the same one.
    std::filesystem::create_directories(path, ec);
    if (ec) {
        return failed(fmt::format("cannot create {}: {}", path.string(), ec.message()));
    }
    if (!std::filesystem::is_directory(path, ec)) {
        return failed(fmt::format("{} exists and is not a folder", path.string()));
    }
    return DataDir(path, "");
}

DataDir DataDir::Open(std::string_view explicitDir, std::string_view appFolder) {
    return Open(explicitDir, appFolder, ProcessVariable);
}

}  // namespace engine
