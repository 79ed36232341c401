// Runs the game without a window and prints the summary.
#include "app/HeadlessRunner.h"

#include <ostream>

#include "app/GameSession.h"

namespace app {

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    const Options run = WithHeadlessLimit(options);
    // The session draws on its null device: the frames are built as a window would build them.
    GameSession session(run);
    session.KeepNoCallLogs();
    if (!session.Start(err)) return 1;
    const double dt = 1.0 / run.fps;
    while (!session.Finished()) session.Step(session.FrameTime(dt));
    const bool written = session.FinishWrites(err);
    out << session.Summary().dump() << "\n";
    const bool alike = session.Verify(err);
    return written && alike ? 0 : 1;
}

}  // namespace app
