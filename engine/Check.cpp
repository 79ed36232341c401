// The failure path of UA_CHECK.
#include "engine/Check.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"

namespace engine {
namespace {

// Paths from the source root ("engine/World.cpp"), as they read in the tree, when the build
// handed the compiler absolute ones.
std::string_view FromSourceRoot(std::string_view file) {
    constexpr std::string_view self = __FILE__;
    constexpr std::string_view tail = "engine/Check.cpp";
    if (self.size() < tail.size() || self.substr(self.size() - tail.size()) != tail) return file;
    const std::string_view root = self.substr(0, self.size() - tail.size());
    if (!root.empty() && file.substr(0, root.size()) == root) file.remove_prefix(root.size());
    return file;
}

}  // namespace

void CheckFailed(const char* message, const char* file, int line) {
    // The program ends here, so whoever runs it must see why even when the log is kept quiet.
    Debug::SetEcho(true);
    Debug::LogError(fmt::format("CHECK: {} ({}:{})", message, FromSourceRoot(file), line));
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
