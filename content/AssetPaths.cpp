// Where the game's data files live.
#include "content/AssetPaths.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/files/ProgramDir.h"

namespace content {
namespace {

std::filesystem::path FindAssets() {
    if (const char* dir = std::getenv("UA_ASSETS_DIR"); dir && *dir) return dir;
    const std::filesystem::path program = engine::ProgramDir();
    std::error_code error;
    for (const std::filesystem::path& candidate :
         {program / ".." / "share" / "undead-avenue" / "assets", program / "assets"}) {
        if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
    }
    engine::Debug::LogWarning("ASSETS: no assets folder beside " + program.string() +
                              "; set UA_ASSETS_DIR to the game's assets folder");
    return program / "assets";
}

}  // namespace

std::filesystem::path AssetPaths::Dir() {
    // Looked up once: the program does not move while it runs.
    static const std::filesystem::path dir = FindAssets();
    return dir;
}

}  // namespace content
