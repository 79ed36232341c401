// The program run headless inside the test's process, from a command line as a user types it.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace apptest {

// The options of "undead-avenue <args>", checked to parse without an error.
app::Options ParseArgs(const std::vector<std::string>& args);

// Runs the options headless and gives the summary; a failed check when the run exits non-zero.
nlohmann::json RunToSummary(const app::Options& options);
// The same with a change to every load of the scene, as GameSession::EditScene makes it.
nlohmann::json RunToSummary(const app::Options& options,
                            const std::function<void(engine::World&)>& sceneEdit);

// A house across the whole first street, this far down it from the start line: a bot that
// steers round everything else still ends each run there, head on.
std::function<void(engine::World&)> BlockFirstStreet(float distance);

}  // namespace apptest
