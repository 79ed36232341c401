// Writes a session's input, frame by frame, as a script that plays the same session again.
#include "app/SessionRecorder.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/backends/null/ScriptedInput.h"

namespace app {

bool SessionRecorder::Open(const std::string& path, std::string& error) {
    _path = path;
    _out.open(path, std::ios::out | std::ios::trunc);
    if (!_out) {
        error = fmt::format("cannot write the recording {}", path);
        return false;
    }
    return true;
}

void SessionRecorder::WriteHeader(std::string_view header) {
    _out << header;
    Written();
}

void SessionRecorder::Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) {
    for (const engine::InputEvent& event : out)
        _out << frame << ' ' << engine::ScriptedInput::LineFor(event) << '\n';
}

void SessionRecorder::NoteUiOperation(std::uint64_t frame, std::string_view operation) {
    _out << frame << " ui " << operation << '\n';
}

void SessionRecorder::NoteFrameTime(std::uint64_t frame, double seconds) {
    // The shortest text that reads back as the same double: the replay's clock sums the very
    // same numbers the window's did.
    _out << fmt::format("{} dt {}\n", frame, seconds);
}

void SessionRecorder::NoteCheck(std::uint64_t frame, std::string_view digest) {
    _out << frame << " check " << digest << '\n';
    _out.flush();
    Written();
}

bool SessionRecorder::Finish(std::uint64_t lastFrame, std::string& error) {
    if (!_out.is_open()) return true;
    _out << lastFrame << " end\n";
    _out.flush();
    Written();
    _out.close();
    if (_failed || !_out) {
        error = fmt::format("could not write the recording {}", _path);
        return false;
    }
    return true;
}

void SessionRecorder::Written() {
    // A full disk: the session goes on, and its end reports the loss.
    if (_out || _failed) return;
    _failed = true;
    engine::Debug::LogWarning(fmt::format("RECORD: could not write {}", _path));
}

}  // namespace app
