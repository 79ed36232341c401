// The program run headless inside the test's process, from a command line as a user types it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace apptest {

// The options of "undead-avenue <args>", checked to parse without an error.
app::Options ParseArgs(const std::vector<std::string>& args);

// Runs the options headless and gives the summary; a failed check when the run exits non-zero.
nlohmann::json RunToSummary(const app::Options& options);

}  // namespace apptest
