// A session recording as --input reads it back: its header (format, version, seed, frame rate,
// screen, clock, no-ads, config and the stored settings it starts from) and its frames. Any text
// is taken or refused with a reason, and what is taken writes out as a header that reads back
// as the same session.
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/Replay.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// A recording without a screen line plays on the device's own screen; a session records the
// size it had, which any will do for here.
constexpr int SCREEN_WIDTH = 540;
constexpr int SCREEN_HEIGHT = 960;

bool SameSession(const app::Options& a, const app::Options& b) {
    const bool sameScreen =
        a.screenWidth == 0 ? b.screenWidth == SCREEN_WIDTH && b.screenHeight == SCREEN_HEIGHT
                           : a.screenWidth == b.screenWidth && a.screenHeight == b.screenHeight;
    return a.seed == b.seed && a.fps == b.fps && sameScreen && a.clockStartUtc == b.clockStartUtc &&
           a.clockOffsetSeconds == b.clockOffsetSeconds && a.noAds == b.noAds &&
           a.startSettings == b.startSettings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    app::Options options;
    options.inputFile = "fuzz.input";
    std::istringstream in(fuzz::Text(data, size));
    std::string error;
    const bool taken = app::ApplyRecording(options, in, error);
    fuzz::Require(taken || !error.empty());
    if (!taken || !options.memorySettings) return 0;  // refused, or a plain script

    // A recording made of what was taken is the same session again.
    std::istringstream again(
        app::RecordingHeader(options, options.screenWidth ? options.screenWidth : SCREEN_WIDTH,
                             options.screenWidth ? options.screenHeight : SCREEN_HEIGHT,
                             options.startSettings) +
        "1 end\n");
    app::Options replay;
    replay.inputFile = "again.input";
    std::string problem;
    fuzz::Require(app::ApplyRecording(replay, again, problem));
    fuzz::Require(SameSession(options, replay));
    return 0;
}
