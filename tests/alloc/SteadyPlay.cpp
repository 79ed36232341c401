// The steady-play allocation count: a headless session stepped frame by frame, as the runner
// steps it, with the count read around each step.
#include "tests/alloc/SteadyPlay.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/GameSession.h"
#include "common/GameTypes.h"
#include "engine/Check.h"
#include "game/GameManager.h"
#include "tests/alloc/AllocationCounter.h"
#include "tests/support/TempDir.h"

namespace testsupport {
namespace {

// A player who starts at once and steers at a steady beat; the runs end against the houses.
constexpr int TAP_EVERY = 37;
// The game-over card stays this long before the next run begins.
constexpr int GAME_OVER_FRAMES = 60;

// The step of a frame expected to count, apart so that a profiler can be told to look at these
// alone (callgrind --toggle-collect='*SteadyStep*').
// UA_TRACE_ALLOCATIONS=1 prints the stack of every allocation these frames make.
[[gnu::noinline]] void SteadyStep(app::GameSession& session, double dt) {
    static const bool trace = [] {
        const char* value = std::getenv("UA_TRACE_ALLOCATIONS");
        return value != nullptr && value[0] == '1';
    }();
    SetAllocationTracing(trace);
    session.Step(dt);
    SetAllocationTracing(false);
}

::GameState StateNow() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->GameState() : ::GameState::Prepare;
}

}  // namespace

SteadyPlayCount CountSteadyPlayAllocations(const SteadyPlayOptions& options) {
    engine::testing::TempDir dir;
    app::Options game;
    game.headless = true;
    game.seed = options.seed;
    game.seedGiven = true;
    game.frames = options.frames;
    game.autoplay = options.autoplay;
    game.dataDir = (dir.Path() / "data").string();
    game.setInts.emplace_back("KORMI_TUTORIAL_AUTO_DISPLAY", 1);
    if (!options.autoplay) {
        game.inputFile = (dir.Path() / "input.txt").string();
        std::ofstream script(game.inputFile);
        script << "30 ui StartGame\n";
        for (int f = 100; f < options.frames; f += TAP_EVERY) script << f << " tap\n";
    }

    app::GameSession session(app::WithHeadlessLimit(game));
    session.UseMemorySettings();
    std::string error;
    const bool started = session.Init(error);
    UA_CHECK(started, "start the steady-play session (its error is on the log)");

    SteadyPlayCount count;
    count.startAllocations = AllocationCount();
    const double dt = 1.0 / game.fps;
    int playingFor = 0;
    int overFor = 0;
    for (int frame = 1; !session.Finished(); ++frame) {
        const ::GameState before = StateNow();
        const uint64_t allocationsBefore = AllocationCount();
        const bool expected = before == ::GameState::Playing && playingFor >= options.settleFrames;
        if (expected) {
            SteadyStep(session, dt);
        } else {
            session.Step(dt);
        }
        const uint64_t made = AllocationCount() - allocationsBefore;
        const ::GameState after = StateNow();

        const bool playing = before == ::GameState::Playing && after == ::GameState::Playing;
        if (after == ::GameState::Playing && before != ::GameState::Playing) ++count.runs;
        playingFor = playing ? playingFor + 1 : 0;
        if (playing && playingFor > options.settleFrames) {
            ++count.playingFrames;
            count.allocations += made;
            if (made > 0) count.allocatingFrames.push_back({frame, made});
        }
        overFor = after == ::GameState::GameOver ? overFor + 1 : 0;
        if (!options.autoplay && overFor == GAME_OVER_FRAMES) session.RunUiOperation("RestartGame");
    }
    return count;
}

}  // namespace testsupport
