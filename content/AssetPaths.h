// Where the game's data files live: the assets folder of the source tree, or $UA_ASSETS_DIR.
#pragma once

#include <filesystem>
#include <string_view>

namespace content {

class AssetPaths {
  public:
    // $UA_ASSETS_DIR when set and not empty, else the assets folder next to the sources.
    static std::filesystem::path Dir();
    static std::filesystem::path File(std::string_view name) { return Dir() / name; }
};

}  // namespace content
