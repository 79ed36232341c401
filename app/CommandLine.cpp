// The program's command line.
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/clock/Ticks.h"

namespace app {
namespace {

// Turns the argument list into an Options value or an error message. ParseCommandLine walks the
// arguments once, stores values through the small parsers here, then checks the options against
// one another. The parsers report bad text by returning false, and the walk turns that into the
// message for the option at hand. Parsing opens no file: CheckReadableFiles does that as a
// separate step on options already parsed.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // Reached with nothing to read by "--set-int KEY=", whose value part is empty.
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            // stod needs a terminated string, which a string_view does not promise, hence the
            // copy. It stops at the first character that is no part of a number, so "60fps" gives
            // 60 with used at 2 of 5 and is refused below. It also accepts "inf" and "nan", which
            // isfinite turns away.
            const double v = std::stod(std::string(text), &used);
            if (used != text.size() || !std::isfinite(v)) return false;
            out = static_cast<T>(v);
            return true;
        } catch (...) {
            // stod throws on text that holds no number and on one out of range, such as 1e999;
            // both count as a plain refusal.
            return false;
        }
    } else {
        // Takes no leading space or plus sign, and a minus only when T is signed. The pointer test
        // refuses trailing text: "12x" stops after 12. By then `out` already holds 12, so a caller
        // must not use it after false.
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}

// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". An empty key is refused but
// an empty value is not, which lets --set-string store an empty string.
bool SplitKeyValue(std::string_view text, std::string& key, std::string& value) {
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    key = std::string(text.substr(0, eq));
    value = std::string(text.substr(eq + 1));
    return true;
}

// The text must reach at least to `at`, or substr throws; ParseClock settles the length first. A
// minus sign counts as one of the two characters, so "-5" reads as -5 and the caller has to check
// the range.
bool TwoDigits(std::string_view text, size_t at, int& out) {
    return ParseNumber(text.substr(at, 2), out);
}

}  // namespace

// Reads fields at fixed positions, checks their ranges, then converts local time to UTC. Both
// outputs are written only at the end, so a refused text leaves them as they were.
bool ParseClock(std::string_view text, int64_t& utcTicks, int& offsetSeconds) {
    // 2025-01-01T12:00:00+01:00
    // 0123456789012345678901234
    const bool utc = text.size() == 20 && text[19] == 'Z';
    // The positions read below, up to 18 with Z and up to 24 with an offset, exist only once this
    // has passed; indexing a string_view checks nothing.
    if (!utc && text.size() != 25) return false;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text[0] < '0' || text[0] > '9' || !ParseNumber(text.substr(0, 4), year) ||
        !TwoDigits(text, 5, month) || !TwoDigits(text, 8, day) || !TwoDigits(text, 11, hour) ||
        !TwoDigits(text, 14, minute) || !TwoDigits(text, 17, second)) {
        return false;
    }
    int offsetHours = 0, offsetMinutes = 0;
    if (!utc) {
        if ((text[19] != '+' && text[19] != '-') || text[22] != ':' ||
            !TwoDigits(text, 20, offsetHours) || !TwoDigits(text, 23, offsetMinutes)) {
            return false;
        }
    }
    // The lower bounds matter because a field such as "-5" parses as a negative number. The day
    // has no upper bound here, since that depends on the month and year.
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59 ||
        offsetHours > 14 || offsetMinutes > 59 || hour < 0 || minute < 0 || second < 0 ||
        offsetHours < 0 || offsetMinutes < 0) {
        return false;
    }
    const engine::CivilDateTime local{year, month, day, hour, minute, second, 0};
    // Must come before FromCivil, which then gets only dates that exist.
    if (!engine::Ticks::IsValid(local)) return false;  // a 30 February, a year past 9999
    const int64_t localTicks = engine::Ticks::FromCivil(local);
    const int sign = text.size() == 25 && text[19] == '-' ? -1 : 1;
    offsetSeconds = sign * (offsetHours * 3600 + offsetMinutes * 60);
    // Local time is UTC plus the offset, so the offset is taken away: 12:00 at +01:00 has 3600
    // seconds removed and becomes 11:00 UTC, while 12:00 at -05:30 has an offset of -19800 and
    // becomes 17:30. The multiplication is done in 64 bits because an hour of ticks,
    // 36,000,000,000, overflows an int.
    utcTicks = localTicks - int64_t{offsetSeconds} * engine::Ticks::PER_SECOND;
    return true;
}

bool IsReadableFile(const std::string& path) {
    // With an error code, a missing path or a failed lookup gives false instead of an exception.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Opening alone may not show a read error, so one byte is tried. An empty file only sets the
    // end-of-file flag, not bad, and therefore passes.
    in.peek();
    return !in.bad();
}

std::string CheckReadableFiles(const Options& options) {
    // An empty name means the option was not given, as the parser refuses empty file names.
    if (!options.inputFile.empty() && !IsReadableFile(options.inputFile))
        return fmt::format("--input {} is not a file that can be read", options.inputFile);
    if (!options.configFile.empty() && !IsReadableFile(options.configFile))
        return fmt::format("--config {} is not a file that can be read", options.configFile);
    if (!options.verifyFile.empty() && !IsReadableFile(options.verifyFile))
        return fmt::format("--verify {} is not a file that can be read", options.verifyFile);
    return {};
}

// Nothing ties this text to the parser's branches or to the defaults in Options, so a new option
// or a changed default has to be edited here too.
std::string UsageText() {
    return "usage: undead-avenue [--headless] [--render] [--seed N] [--seconds S | --frames N] "
           "[--fps F]\n"
           "                     [--autoplay] [--input FILE] [--trace FILE] [--trace-every N]\n"
           "                     [--data-dir DIR] [--config FILE] [--screenshot FILE --at-frame "
           "N]\n"
           "                     [--settings] [--set-int KEY=V] [--set-string KEY=V]\n"
           "                     [--no-ads] [--deep-link URL]\n"
           "                     [--clock YYYY-MM-DDTHH:MM:SS+HH:MM] [--record FILE]\n"
           "                     [--summary FILE] [--verify FILE] [--help]\n"
           "\n"
           "  --headless          run without a window (tests, bots, benchmarks)\n"
           "  --render            draw headless runs too (offscreen GL), as --screenshot does\n"
           "  --seed N            seed of the random generator (default 1)\n"
           "  --seconds S         stop after S seconds, paused ones included\n"
           "  --frames N          stop after N frames\n"
           "  --fps F             frame rate of a headless run (default 60)\n"
           "  --autoplay          a bot plays the game\n"
           "  --input FILE        scripted input, one 'FRAME ACTION ARGS' a line\n"
           "  --trace FILE        write one JSON object per frame (or every --trace-every N)\n"
           "  --data-dir DIR      where settings, caches and logs live\n"
           "  --config FILE       product settings to use instead of assets/config.json\n"
           "  --screenshot FILE   save the view as a PNG at --at-frame N\n"
           "  --settings          print every stored setting as JSON and exit\n"
           "  --set-int KEY=V     store an int setting before the game starts (repeatable)\n"
           "  --set-string KEY=V  store a string setting before the game starts (repeatable)\n"
           "  --no-ads            no ad loads: every game over goes straight to its screen\n"
           "  --deep-link URL     a link the analytics platform hands the game at start-up\n"
           "                      (logged, never opened)\n"
           "  --clock TIME        the local time a run starts at, running with game time\n"
           "                      (headless runs start at 2025-01-01T12:00:00+00:00)\n"
           "  --record FILE       write every input of the session (window or headless) with\n"
           "                      its frame, and each frame's length, as an --input script that\n"
           "                      plays the session again on its own\n"
           "  --summary FILE      write the summary JSON there when the run ends (a window too)\n"
           "  --verify FILE       replay headless and exit 1 unless the summary equals FILE's;\n"
           "                      the first frame that plays differently is named\n"
           "\n"
           "--input lines: FRAME tap | key NAME | focus lost|gained | pointer down|move|up X Y |\n"
           "  ui OPERATION | quit | window minimized|restored|resize W H. A recording adds\n"
           "  FRAME dt SECONDS (the frame's length), FRAME check DIGEST (what the game showed),\n"
           "  FRAME end, and a header ahead of the frames: recording, version, seed, fps, screen,\n"
           "  clock, no-ads, config and setting lines; it replays with its settings in memory.\n";
}

// Stops at the first bad argument. The result then still carries the options read up to that
// point, so the error has to be looked at before they are used.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves `i` on, so the loop does not read the value as an option. Whatever follows is
        // taken, dashes included: "--seconds -1" gets as far as the range check and is refused
        // there. At the end of the line it returns false and moves nothing.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            // The walk goes on, so a bad argument after --help still ends in an error.
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--render") {
            o.render = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--no-ads") {
            o.noAds = true;
        } else if (arg == "--deep-link") {
            if (!value(v) || v.empty()) return fail("--deep-link needs an address");
            o.deepLink = v;
        } else if (arg == "--settings") {
            o.printSettings = true;
        } else if (arg == "--seed") {
            if (!value(v) || !ParseNumber(v, o.seed))
                return fail("--seed needs a non-negative integer");
            // Tells "--seed 1" from the default seed, which is also 1.
            o.seedGiven = true;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s) || s < 0)
                return fail("--seconds needs a number of seconds >= 0");
            o.seconds = s;
        } else if (arg == "--frames") {
            int64_t n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0)
                return fail("--frames needs an integer >= 0");
            o.frames = n;
        } else if (arg == "--fps") {
            // NaN would slip through both comparisons, but ParseNumber has already refused it.
            if (!value(v) || !ParseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000) {
                return fail("--fps needs a frame rate from 1 to 1000");
            }
        } else if (arg == "--input") {
            if (!value(v) || v.empty()) return fail("--input needs a file");
            o.inputFile = v;
        } else if (arg == "--record") {
            if (!value(v) || v.empty()) return fail("--record needs a file");
            o.recordFile = v;
        } else if (arg == "--summary") {
            if (!value(v) || v.empty()) return fail("--summary needs a file");
            o.summaryFile = v;
        } else if (arg == "--verify") {
            if (!value(v) || v.empty()) return fail("--verify needs a summary file");
            o.verifyFile = v;
        } else if (arg == "--trace") {
            if (!value(v) || v.empty()) return fail("--trace needs a file");
            o.traceFile = v;
        } else if (arg == "--trace-every") {
            if (!value(v) || !ParseNumber(v, o.traceEvery) || o.traceEvery < 1) {
                return fail("--trace-every needs an integer >= 1");
            }
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (arg == "--config") {
            if (!value(v) || v.empty()) return fail("--config needs a file");
            o.configFile = v;
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file");
            o.screenshotFile = v;
        } else if (arg == "--at-frame") {
            // Negative numbers are kept out because -1 in this field means that no frame was
            // given.
            if (!value(v) || !ParseNumber(v, o.screenshotFrame) || o.screenshotFrame < 0) {
                return fail("--at-frame needs an integer >= 0");
            }
        } else if (arg == "--clock") {
            if (!value(v) || !ParseClock(v, o.clockStartUtc, o.clockOffsetSeconds)) {
                return fail("--clock needs a local time as YYYY-MM-DDTHH:MM:SS+HH:MM");
            }
            o.clockGiven = true;
        } else if (arg == "--set-int") {
            std::string key, text;
            int n = 0;
            if (!value(v) || !SplitKeyValue(v, key, text) ||
                !ParseNumber(std::string_view(text), n)) {
                return fail("--set-int needs KEY=INTEGER");
            }
            // Repeated keys are all kept, in the order given.
            o.setInts.emplace_back(key, n);
        } else if (arg == "--set-string") {
            std::string key, text;
            if (!value(v) || !SplitKeyValue(v, key, text))
                return fail("--set-string needs KEY=VALUE");
            o.setStrings.emplace_back(key, text);
        } else {
            return fail(fmt::format("unknown option '{}'", arg));
        }
    }
    // Rules between options wait until the walk is over, since options may come in any order. This
    // one tests presence, not value, so "--seconds 0 --frames 0" is refused as well.
    if (o.seconds && o.frames) return fail("give --seconds or --frames, not both");
    if (!o.verifyFile.empty() && o.inputFile.empty())
        return fail("--verify needs --input FILE, the session to play again");
    if (!o.screenshotFile.empty() && o.screenshotFrame < 0)
        return fail("--screenshot needs --at-frame N");
    if (o.screenshotFile.empty() && o.screenshotFrame >= 0)
        return fail("--at-frame needs --screenshot FILE");
    // The frame may equal the limit: with --frames 100, frame 100 passes and 101 does not.
    if (o.frames && o.screenshotFrame > *o.frames)
        return fail(fmt::format("--at-frame {} is past the run's last frame (--frames {})",
                                o.screenshotFrame, *o.frames));
    return result;
}

}  // namespace app
