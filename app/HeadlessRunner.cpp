// Runs the game without a window and prints the summary.
#include "app/HeadlessRunner.h"

#include <ostream>

#include "app/GameSession.h"

namespace app {

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    Options run = options;
    // A headless run always ends; with neither limit it plays ten seconds.
    if (!run.frames && !run.seconds) run.seconds = 10.0;
    GameSession session(run);
    std::string error;
    if (!session.Init(error)) {
        err << "undead-avenue: " << error << "\n";
        return 1;
    }
    const double dt = 1.0 / run.fps;
    while (!session.Finished()) session.Step(dt);
    out << session.Summary().dump() << "\n";
    return 0;
}

}  // namespace app
