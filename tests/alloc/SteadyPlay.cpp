// The steady-play allocation count: a headless session stepped frame by frame, as the runner
// steps it, with the count read around each step.
#include "tests/alloc/SteadyPlay.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/GameSession.h"
#include "common/GameTypes.h"
#include "engine/Check.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/backends/null/RecordingAudioDevice.h"
#include "game/GameManager.h"
#include "tests/alloc/AllocationCounter.h"
#include "tests/support/TempDir.h"

namespace testsupport {
namespace {

// A player who starts at once and steers at a steady beat; the runs end against the houses.
constexpr int TAP_EVERY = 37;
// The game-over card stays this long before the next run begins.
constexpr int GAME_OVER_FRAMES = 60;

// UA_TRACE_ALLOCATIONS=1 prints the stack of every allocation the frames expected to count make,
// each frame headed "=== frame N", and "=== counted" after one that counted and allocated.
bool Tracing() {
    static const bool trace = [] {
        const char* value = std::getenv("UA_TRACE_ALLOCATIONS");
        return value != nullptr && value[0] == '1';
    }();
    return trace;
}

// The step of a frame expected to count, apart so that a profiler can be told to look at these
// alone (callgrind --toggle-collect='*SteadyStep*').
[[gnu::noinline]] void SteadyStep(app::GameSession& session, double dt, int frame) {
    const bool trace = Tracing();
    SetAllocationTracing(trace);
    if (trace) std::fprintf(stderr, "=== frame %d\n", frame);
    session.Step(dt);
    SetAllocationTracing(false);
}

::GameState StateNow() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->GameState() : ::GameState::Prepare;
}

StreetMode StreetNow() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->streetMode : StreetMode::NONE;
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
        // No interstitial stands between a game over and the script's restart.
        game.noAds = true;
        game.inputFile = (dir.Path() / "input.txt").string();
        std::ofstream script(game.inputFile);
        script << "30 ui StartGame\n";
        for (int f = 100; f < options.frames; f += TAP_EVERY) script << f << " tap\n";
    }

    app::GameSession session(app::WithHeadlessLimit(game));
    session.UseMemorySettings();
    // The summary's lists of boardings and streets are the headless runner's, not the game's.
    session.KeepNoSummaryLists();
    std::string error;
    const bool started = session.Init(error);
    UA_CHECK(started, "start the steady-play session (its error is on the log)");
    // As the program runs: the headless runner keeps no record of the sounds, and the log's lines
    // go to the terminal alone.
    session.KeepNoCallLogs();
    const bool keptLog = engine::Debug::Keeps();
    engine::Debug::KeepAtMost(0);

    SteadyPlayCount count;
    count.startAllocations = AllocationCount();
    const double dt = 1.0 / game.fps;
    int playingFor = 0;
    int overFor = 0;
    StreetMode firstStreet = StreetMode::NONE;
    bool turned = false;
    for (int frame = 1; !session.Finished(); ++frame) {
        const ::GameState before = StateNow();
        const size_t componentsBefore = session.engine().world().ComponentCount();
        const uint64_t allocationsBefore = AllocationCount();
        const bool warm = frame > options.warmupFrames && (!options.fromSecondStreet || turned);
        const bool expected =
            warm && before == ::GameState::Playing && playingFor >= options.settleFrames;
        if (expected) {
            SteadyStep(session, dt, frame);
        } else {
            session.Step(dt);
        }
        const uint64_t made = AllocationCount() - allocationsBefore;
        const ::GameState after = StateNow();
        // A stock that ran dry made one more object (a zombie past the pool's twenty).
        const bool grew = session.engine().world().ComponentCount() > componentsBefore;

        const bool playing = before == ::GameState::Playing && after == ::GameState::Playing;
        if (after == ::GameState::Playing && before != ::GameState::Playing) {
            ++count.runs;
            firstStreet = StreetNow();
            turned = false;
        }
        // The turn's own frame lends the new axis' pools; the frames after it count.
        if (after == ::GameState::Playing && StreetNow() != firstStreet) turned = true;
        playingFor = playing ? playingFor + 1 : 0;
        if (playing && playingFor > options.settleFrames && !warm) {
            ++count.warmupPlayingFrames;
            count.warmupAllocations += made;
            if (made > 0) ++count.warmupAllocatingFrames;
        } else if (playing && playingFor > options.settleFrames && grew) {
            ++count.growth.frames;
            count.growth.allocations += made;
            if (made > 0) ++count.growth.allocatingFrames;
        } else if (playing && playingFor > options.settleFrames) {
            ++count.playingFrames;
            count.allocations += made;
            if (made > 0) count.allocatingFrames.push_back({frame, made});
            if (made > 0 && expected && Tracing()) std::fprintf(stderr, "=== counted\n");
        } else {
            Unsteady& part =
                playing || after == ::GameState::Playing ? count.settling : count.other;
            ++part.frames;
            part.allocations += made;
            if (made > 0) ++part.allocatingFrames;
        }
        overFor = after == ::GameState::GameOver ? overFor + 1 : 0;
        if (!options.autoplay && overFor == GAME_OVER_FRAMES) session.RunUiOperation("RestartGame");
    }
    engine::Debug::KeepAtMost(keptLog ? engine::Debug::MAX_LINES : 0);
    return count;
}

}  // namespace testsupport
