// The program's command line: the options of a windowed or headless run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was good
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
// The files named for reading (--input, --config): empty when each is a regular file that can be
// read, otherwise the complaint for the first that is not.
std::string CheckReadableFiles(const Options& options);
std::string UsageText();

}  // namespace app
