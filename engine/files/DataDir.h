// The persistent data folder: where it is, and making sure it exists.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataDir {
  public:
    // Reads one environment variable; absent gives nullopt.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    // The folder to use: explicitDir when given (made absolute against the working folder),
    // else $XDG_DATA_HOME/<appFolder>, else $HOME/.local/share/<appFolder>, else the home
    // folder of the user's password entry. Relative or empty variables are ignored, as the XDG
    // rules ask. Empty when there is no home to be found.
    static std::filesystem::path Resolve(std::string_view explicitDir, std::string_view appFolder,
                                         const Environment& environment);
    static std::filesystem::path Resolve(std::string_view explicitDir, std::string_view appFolder);

    // Resolves and creates the folder with its parents. On failure the result is not valid, its
    // Error() says why, and a "DATADIR: ..." warning has been logged.
    static DataDir Open(std::string_view explicitDir, std::string_view appFolder,
                        const Environment& environment);
    static DataDir Open(std::string_view explicitDir, std::string_view appFolder);

    bool IsValid() const { return _error.empty(); }
    const std::filesystem::path& Path() const { return _path; }
    const std::string& Error() const { return _error; }
    // A file inside the folder.
    std::filesystem::path File(std::string_view name) const { return _path / name; }

  private:
    DataDir(std::filesystem::path path, std::string error)
        : _path(std::move(path)), _error(std::move(error)) {}

    std::filesystem::path _path;
    std::string _error;
};

}  // namespace engine
