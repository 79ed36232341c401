// The running executable's folder, read from the process's own link.
#include "engine/files/ProgramDir.h"

#include <system_error>

namespace engine {

std::filesystem::path ProgramDir() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path();
}

}  // namespace engine
