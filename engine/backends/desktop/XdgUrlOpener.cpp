// The desktop URL opener.
#include "engine/backends/desktop/XdgUrlOpener.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/Log.h"

// Checks an address and starts the opener program on it as a child process with the game's own
// environment. Open does not wait for the child but keeps its pid in _children, and finished ones
// are reaped at the next Open or in the destructor. WaitAll is the blocking alternative.
extern char** environ;

namespace engine {

XdgUrlOpener::XdgUrlOpener(std::string program) : _program(std::move(program)) {}

// xdg-open normally hands over to the browser and exits within a moment; the ones still running
// when the game quits are left to init rather than holding the quit up.
XdgUrlOpener::~XdgUrlOpener() {
    ReapFinished();
}

bool XdgUrlOpener::IsOpenable(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        return std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        });
    };
    const bool knownScheme =
        startsWith("http://") || startsWith("https://") || startsWith("mailto:");
    const bool controlFree = std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, UTF-8 bytes would be negative and count as control characters
        // without the cast.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    return knownScheme && controlFree;
}

void XdgUrlOpener::Open(std::string_view url) {
    ReapFinished();
    if (!IsOpenable(url)) {
        Debug::LogWarning(
            fmt::format("URL: not opening \"{}\": only http, https and mailto addresses are", url));
        return;
    }
    std::string program = _program;
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        Debug::LogWarning(fmt::format("URL: cannot start {}: {}", _program, std::strerror(rc)));
        return;
    }
    _children.push_back(pid);
}

void XdgUrlOpener::ReapFinished() {
    std::erase_if(_children, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // A result of 0 means still running, and the pid is kept; ECHILD means there is nothing
        // left to wait for.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void XdgUrlOpener::WaitAll() {
    for (pid_t pid : _children) {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; any other failure moves on to
        // the next child.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    _children.clear();
}

}  // namespace engine
