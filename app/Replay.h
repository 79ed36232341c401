// Session recordings: the header that lets a recording alone play its session again, and
// what a replay takes from it.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "engine/platform/SettingsStore.h"

namespace app {

// The version the settings screen shows; a recording names the one it was made with.
inline constexpr const char* GAME_VERSION = "1.0";
// The layout of recordings this program writes and reads.
inline constexpr int RECORDING_FORMAT = 1;

// The lines ahead of a recording's frames: the format, the game's version, and everything
// outside the input that decides the session (seed, frame rate, screen size, the local clock's
// start, --no-ads, --config, and every stored setting as the session found it).
std::string RecordingHeader(const Options& options, int screenWidth, int screenHeight,
                            const std::vector<engine::SettingsEntry>& settings);

// True for the first words of the header's lines, which a replay's script skips.
bool IsRecordingHeaderName(std::string_view name);

// When --input names a recording, its header replaces the options it decides (a product
// settings file it names is only reported: --config must name it again), the session keeps
// its settings in memory (starting from the recorded ones, never touching the player's stored
// data), and the run ends at the recording's last frame unless --frames or --seconds say
// otherwise. A plain script leaves the options as they are. False with `error` for a recording
// that is bad anywhere or cut short (its line number in the message).
bool ApplyRecording(Options& options, std::string& error);
// The same for the text of --input already open as `in`.
bool ApplyRecording(Options& options, std::istream& in, std::string& error);

}  // namespace app
