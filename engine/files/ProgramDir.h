// The folder the running program was started from, so an installed game finds its data.
#pragma once

#include <filesystem>

namespace engine {

// The folder holding the running executable, or an empty path when the system cannot tell.
std::filesystem::path ProgramDir();

}  // namespace engine
