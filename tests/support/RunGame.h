// Runs the built game as a program of its own, from a command line as a user types it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct GameRun {
    int exitCode = -1;  // -1 when the program could not be started or did not exit by itself
    std::string out;
    std::string err;
};

// Runs UA_GAME_BINARY with `args` and waits for it to end. `env` holds "NAME=value" entries set
// for the child only, over the test's own environment.
GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

// The whole file as bytes; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& file);

}  // namespace testsupport
