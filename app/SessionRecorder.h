// Writes a session's input, frame by frame, as a script that plays the same session again.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/InputSource.h"

namespace app {

// Added to the input system after every other source, it sees each frame's events as the game
// will apply them (the window's first, then the script's and the bot's) and adds none of its own.
// Lines go out in the --input language; the file is flushed every frame, so a session that
// crashes keeps all but its last frame.
class SessionRecorder : public engine::InputSource {
  public:
    // Opens `path` for writing; false with `error` set when it cannot.
    bool Open(const std::string& path, std::string& error);
    // Lines without a frame number that come ahead of the frames (seed, frame rate, ...).
    void WriteHeader(std::string_view header);

    void Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) override;
    // A UI operation a script called in `frame`, as a "ui" line.
    void NoteUiOperation(std::uint64_t frame, std::string_view operation);
    // A frame whose length is not the run's 1 / fps.
    void NoteFrameTime(std::uint64_t frame, double seconds);
    // The digest of what the game showed after `frame`; closes the frame's lines.
    void NoteCheck(std::uint64_t frame, std::string_view digest);
    // The "end" line after the last frame; false with the message on `error` when a line could
    // not be written.
    bool Finish(std::uint64_t lastFrame, std::string& error);

    const std::string& path() const { return _path; }

  private:
    void Written();

    std::string _path;
    std::ofstream _out;
    bool _failed = false;
};

}  // namespace app
