// Session recordings: the header that lets a recording alone play its session again.
#include "app/Replay.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>

#include "engine/Log.h"
#include "engine/backends/null/ScriptedInput.h"

namespace app {
namespace {

// Writes a session's options and stored settings as header lines, and reads such lines back into
// the options of a replay. RecordingHeader builds the text; ApplyRecording loads the script, whose
// callback hands header lines to ReadHeaderLine, which gathers them in a Header. The caller's
// options change only after the last check has passed, so a refused recording leaves them as they
// were. A new kind of line must be added to this list, to ReadHeaderLine, to RecordingHeader and
// to the copying at the end of ApplyRecording.
const char* const HEADER_NAMES[] = {"recording", "version", "seed",   "fps",    "screen",
                                    "clock",     "no-ads",  "config", "setting"};

// A value as one JSON text on one line. '#' starts a comment in the script language, so it goes
// out as the escape JSON reads back as the same character.
std::string JsonText(const nlohmann::json& value) {
    std::string out;
    for (const char c : value.dump()) {
        if (c == '#') {
            out += "\\u0023";
        } else {
            out += c;
        }
    }
    return out;
}

// The whole word must be one number, so "60x" and an empty word both fail. The floating branch may
// already have written `out` when it returns false.
template <class T>
bool Number(std::string_view word, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // strtod, as not every standard library has from_chars for floating numbers (the web
        // build's has not); plain decimals only.
        if (word.empty() || word.front() == '+' ||
            word.find_first_of("xXpP") != std::string_view::npos)
            return false;
        // strtod needs a terminating null, which a string_view does not promise.
        const std::string text(word);
        char* end = nullptr;
        out = static_cast<T>(std::strtod(text.c_str(), &end));
        // Words such as "inf", "nan" and "1e999" are read to their end, so it takes isfinite to
        // refuse them.
        return end == text.c_str() + text.size() && std::isfinite(out);
    } else {
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
        return error == std::errc{} && end == word.data() + word.size();
    }
}

// The two numbers of "screen W H" and "clock TICKS OFFSET".
template <class A, class B>
bool TwoNumbers(std::string_view rest, A& a, B& b) {
    const size_t space = rest.find(' ');
    if (space == std::string_view::npos) return false;
    // Extra spaces before the second number are skipped, but one after it makes Number fail: "1280
    // 720" reads, "1280 720 " does not.
    std::string_view second = rest.substr(space + 1);
    while (!second.empty() && second.front() == ' ') second.remove_prefix(1);
    return Number(rest.substr(0, space), a) && Number(second, b);
}

// What the header lines said, gathered while the script loads. `taken` starts with the defaults of
// Options, so only `seen` tells a given value from a default.
struct Header {
    int recordingLine = 0;  // 0: not a recording
    // Set even by a line that is then refused. With recordingLine still 0, it marks a file that
    // has header lines but no accepted 'recording' line.
    int firstHeaderLine = 0;
    std::string version;
    Options taken;  // the fields the header sets
    std::set<std::string, std::less<>> seen;
};

// Returns an empty string when the line is accepted, else the reason. Ranges are checked after the
// value is stored, so a refused line may leave a bad number in `taken`, which is fit to use only
// once the load has reported no problems.
std::string ReadHeaderLine(Header& header, int line, std::string_view name, std::string_view rest) {
    if (header.firstHeaderLine == 0) header.firstHeaderLine = line;
    // Only 'setting' may repeat, with one line for each stored key; for other names insert reports
    // a name already in the set.
    if (name != "setting" && !header.seen.insert(std::string(name)).second)
        return fmt::format("a second '{}' line", name);
    Options& o = header.taken;
    if (name == "recording") {
        int format = 0;
        if (!Number(rest, format) || format < 1) return "'recording' takes the format's number";
        // With RECORDING_FORMAT at 1, format 0 fails the check above and format 2 fails here.
        if (format > RECORDING_FORMAT) {
            return fmt::format(
                "a recording of format {}, from a later version of the game (this "
                "one reads format {})",
                format, RECORDING_FORMAT);
        }
        header.recordingLine = line;
        return {};
    }
    if (name == "no-ads") {
        if (!rest.empty()) return "'no-ads' takes nothing after it";
        o.noAds = true;
        return {};
    }
    if (name == "seed") {
        if (!Number(rest, o.seed)) return "'seed' takes a non-negative integer";
        return {};
    }
    if (name == "fps") {
        if (!Number(rest, o.fps) || !(o.fps >= 1.0 && o.fps <= 1000.0))
            return "'fps' takes a frame rate from 1 to 1000";
        return {};
    }
    if (name == "screen") {
        if (!TwoNumbers(rest, o.screenWidth, o.screenHeight) || o.screenWidth < 1 ||
            o.screenHeight < 1 || o.screenWidth > 16384 || o.screenHeight > 16384) {
            return "'screen' takes the width and height in pixels";
        }
        return {};
    }
    if (name == "clock") {
        // Offsets of up to 14 hours either way pass, which is -50400 to 50400 seconds.
        if (!TwoNumbers(rest, o.clockStartUtc, o.clockOffsetSeconds) || o.clockStartUtc < 0 ||
            o.clockOffsetSeconds < -14 * 3600 || o.clockOffsetSeconds > 14 * 3600) {
            return "'clock' takes the start in ticks since 0001-01-01 UTC and the zone's offset "
                   "in seconds";
        }
        o.clockGiven = true;
        return {};
    }
    // The rest hold JSON texts.
    const nlohmann::json value = nlohmann::json::parse(rest, nullptr, false);
    // With exceptions off, text that is not JSON parses to a discarded value. That is neither a
    // string nor an array, so each branch below refuses it with its own message.
    if (name == "version") {
        if (!value.is_string()) return "'version' takes the game's version as a JSON string";
        header.version = value.get<std::string>();
        return {};
    }
    if (name == "config") {
        if (!value.is_string() || value.get<std::string>().empty())
            return "'config' takes the product settings' file as a JSON string";
        o.configFile = value.get<std::string>();
        return {};
    }
    if (name == "setting") {
        // The size is tested before either element is read. Fractions, booleans and null are
        // refused as values.
        if (!value.is_array() || value.size() != 2 || !value[0].is_string() ||
            !(value[1].is_string() || value[1].is_number_integer())) {
            return "'setting' takes a JSON pair of the key and its int or string value";
        }
        engine::SettingsEntry entry{value[0].get<std::string>(), 0};
        if (value[1].is_string()) {
            entry.value = value[1].get<std::string>();
        } else {
            // Read as 64 bits so that the range is checked before narrowing: 2147483648 is refused
            // instead of wrapping to a negative int.
            const auto number = value[1].get<int64_t>();
            if (number < INT32_MIN || number > INT32_MAX) return "a 'setting' int out of range";
            entry.value = static_cast<int>(number);
        }
        o.startSettings.push_back(std::move(entry));
        return {};
    }
    return fmt::format(
        "unknown line '{}' (a recording's header has recording, version, seed, "
        "fps, screen, clock, no-ads, config and setting lines)",
        name);
}

}  // namespace

// The screen size comes from the arguments, not from the fields of `options`. 'no-ads' counts by
// its presence alone and ReadHeaderLine refuses an empty 'config', so both lines are left out when
// unset.
std::string RecordingHeader(const Options& options, int screenWidth, int screenHeight,
                            const std::vector<engine::SettingsEntry>& settings) {
    std::string text =
        "# A session of Undead Avenue. Play it again with: undead-avenue --input THIS_FILE\n"
        "# (add --verify SUMMARY to check it ends as the recorded session did)\n";
    text += fmt::format("recording {}\n", RECORDING_FORMAT);
    text += fmt::format("version {}\n", JsonText(GAME_VERSION));
    text += fmt::format("seed {}\n", options.seed);
    text += fmt::format("fps {}\n", options.fps);
    text += fmt::format("screen {} {}\n", screenWidth, screenHeight);
    text += fmt::format("clock {} {}\n", options.clockStartUtc, options.clockOffsetSeconds);
    if (options.noAds) text += "no-ads\n";
    if (!options.configFile.empty())
        text += fmt::format("config {}\n", JsonText(options.configFile));
    for (const engine::SettingsEntry& entry : settings) {
        nlohmann::json pair = nlohmann::json::array();
        pair.push_back(entry.key);
        // Visiting keeps the value's type in the JSON: an int 40 gives ["WindowX",40], a string
        // "40" gives ["WindowX","40"], and ReadHeaderLine tells them apart by that.
        std::visit([&](const auto& value) { pair.push_back(value); }, entry.value);
        text += fmt::format("setting {}\n", JsonText(pair));
    }
    return text;
}

bool IsRecordingHeaderName(std::string_view name) {
    for (const char* known : HEADER_NAMES) {
        if (name == known) return true;
    }
    return false;
}

bool ApplyRecording(Options& options, std::string& error) {
    if (options.inputFile.empty()) return true;
    std::ifstream in(options.inputFile);
    if (!in) {
        error = fmt::format("cannot read the input file {}", options.inputFile);
        return false;
    }
    return ApplyRecording(options, in, error);
}

bool ApplyRecording(Options& options, std::istream& in, std::string& error) {
    Header header;
    engine::ScriptedInput script;
    // The callback runs inside Load, where lastLine() numbers the line being read. It holds
    // references to `header` and `script`, so both must live until Load returns.
    script.onHeaderLine = [&](std::string_view name, std::string_view rest) {
        return ReadHeaderLine(header, script.lastLine(), name, rest);
    };
    const std::vector<std::string> problems = script.Load(in);
    if (header.recordingLine == 0) {
        // A hand-written script: its bad lines were reported and are skipped, as they always were.
        if (header.firstHeaderLine == 0) return true;
        error = fmt::format(
            "INPUT: line {}: a header line in a file that is no recording (a "
            "recording starts with a 'recording' line)",
            header.firstHeaderLine);
        return false;
    }
    // In a recording one bad line refuses the whole file, as skipping it could change the session.
    // Three problems give the first message and "(and 2 more)".
    if (!problems.empty()) {
        error = problems.front();
        if (problems.size() > 1) error += fmt::format(" (and {} more)", problems.size() - 1);
        return false;
    }
    // A frame or time limit from the command line already says where to stop, so the 'end' line is
    // needed only without one.
    if (!script.endFrame() && !options.frames && !options.seconds) {
        error = fmt::format(
            "INPUT: line {}: {} stops without its 'end' line; the recording was cut short "
            "(--frames N plays the frames it holds)",
            script.lastLine(), options.inputFile);
        return false;
    }
    // Tested after the return for plain scripts, which may still be combined with --autoplay.
    if (options.autoplay) {
        error = "a recording plays its own input; leave out --autoplay";
        return false;
    }
    if (header.version != GAME_VERSION) {
        engine::Debug::LogWarning(fmt::format(
            "REPLAY: {} was recorded with version {} of the game, this is {}; it may play "
            "differently",
            options.inputFile, header.version.empty() ? "(none)" : header.version, GAME_VERSION));
    }
    // This must come before the seed is copied below, while options.seed still holds the command
    // line's value.
    if (options.seedGiven && options.seed != header.taken.seed && header.seen.count("seed")) {
        engine::Debug::LogWarning(
            fmt::format("REPLAY: the recording's seed {} is used, not --seed {}", header.taken.seed,
                        options.seed));
    }
    const Options& t = header.taken;
    // Fields whose line is absent keep the value the options came with.
    if (header.seen.count("seed")) options.seed = t.seed;
    if (header.seen.count("fps")) options.fps = t.fps;
    if (header.seen.count("screen")) {
        options.screenWidth = t.screenWidth;
        options.screenHeight = t.screenHeight;
    }
    if (header.seen.count("clock")) {
        options.clockGiven = true;
        options.clockStartUtc = t.clockStartUtc;
        options.clockOffsetSeconds = t.clockOffsetSeconds;
    }
    // A header without 'no-ads' does not clear a --no-ads given on the command line.
    if (t.noAds) options.noAds = true;
    // A recording may come from anyone: the file it names is not read unless the one replaying
    // names it too.
    if (!t.configFile.empty() && options.configFile.empty()) {
        engine::Debug::LogWarning(fmt::format(
            "REPLAY: the session was played with --config {}; give --config to replay it so",
            t.configFile));
    }
    // Replaced as a whole, unlike the fields above: without 'setting' lines the list becomes
    // empty.
    options.startSettings = t.startSettings;
    options.memorySettings = true;
    // The 'end' line's number becomes the frame limit, so "600 end" gives 600 frames.
    if (!options.frames && !options.seconds && script.endFrame())
        options.frames = static_cast<int64_t>(*script.endFrame());
    // Verifying implies a headless run, even when --headless was not given.
    if (!options.verifyFile.empty()) options.headless = true;
    return true;
}

}  // namespace app
