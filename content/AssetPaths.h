// Where the game's data files live: beside the program, installed or in the build tree.
#pragma once

#include <filesystem>
#include <string_view>

namespace content {

class AssetPaths {
  public:
    // $UA_ASSETS_DIR when set and not empty; else <program>/../share/undead-avenue/assets (an
    // installed game); else <program>/assets (the build tree links the sources' folder there).
    static std::filesystem::path Dir();
    static std::filesystem::path File(std::string_view name) { return Dir() / name; }
};

}  // namespace content
