// Runs the game without a window for a number of frames or seconds and prints the summary.
#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

// Returns the process exit code; the summary JSON is the last line written to `out`.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
