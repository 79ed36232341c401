// The program's command line: the options of a windowed or headless run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/SettingsStore.h"

namespace app {

struct Options {
    bool headless = false;
    bool render = false;  // draw headless through the offscreen GL driver
    uint64_t seed = 1;
    bool seedGiven = false;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    double fps = 60.0;
    bool autoplay = false;
    std::string inputFile;
    std::string traceFile;
    int traceEvery = 1;
    std::string dataDir;
    std::string configFile;
    std::string screenshotFile;
    int64_t screenshotFrame = -1;
    bool printSettings = false;
    std::vector<std::pair<std::string, int>> setInts;
    std::vector<std::pair<std::string, std::string>> setStrings;
    // Runs that are not about ads leave the ad network uninitialised.
    bool noAds = false;
    std::string deepLink;
    // The local clock of a headless run (or of any run given --clock): it starts here and runs
    // with game time, so what the screen shows of the time of day follows the seed and flags
    // alone. In ticks of 100 ns since 0001-01-01 UTC, and the zone's offset from UTC.
    bool clockGiven = false;
    int64_t clockStartUtc = DEFAULT_CLOCK_START_UTC;
    int clockOffsetSeconds = 0;
    // 2025-01-01T12:00:00+00:00.
    static constexpr int64_t DEFAULT_CLOCK_START_UTC = 638'713'296'000'000'000;
    // --record: every input of the session, written as a script that plays it again.
    std::string recordFile;
    // --summary: the summary JSON, written when the run ends (a window's too).
    std::string summaryFile;
    // --verify: the summary the run must end with; a run that ends otherwise exits non-zero.
    std::string verifyFile;
    // What a replayed recording brings: the stored settings the session started from, kept in
    // memory so a replay never touches the player's data, and the screen it was played on.
    bool memorySettings = false;
    std::vector<engine::SettingsEntry> startSettings;
    int screenWidth = 0;  // 0: the device's own
    int screenHeight = 0;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was good
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
// "YYYY-MM-DDTHH:MM:SS+HH:MM" (or -HH:MM, or Z) as the UTC instant in ticks and the offset.
bool ParseClock(std::string_view text, int64_t& utcTicks, int& offsetSeconds);
// The files named for reading (--input, --config): empty when each is a regular file that can be
// read, otherwise the complaint for the first that is not.
std::string CheckReadableFiles(const Options& options);
// A regular file that opens for reading (a folder opens as a stream on Linux and reads as nothing).
bool IsReadableFile(const std::string& path);
std::string UsageText();

}  // namespace app
