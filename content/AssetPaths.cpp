// Where the game's data files live.
#include "content/AssetPaths.h"

#include <cstdlib>

namespace content {

std::filesystem::path AssetPaths::Dir() {
    if (const char* dir = std::getenv("UA_ASSETS_DIR"); dir && *dir) return dir;
    return std::filesystem::path(UA_SOURCE_DIR) / "assets";
}

}  // namespace content
