// What every example shares: its command line, a window or none, the frame loop and the
// screenshot of the last frame.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/RenderDevice.h"
#include "engine/render/Model.h"

namespace engine {
class SdlGlBackend;
}

namespace examples {

// Usage: <example> [--headless] [--frames N] [--screenshot FILE]
//   --headless         draw offscreen (SDL's offscreen driver), no display needed
//   --frames N         stop after N frames (headless: 300 unless given)
//   --screenshot FILE  write the last frame drawn as a PNG
class ExampleWindow {
  public:
    static constexpr double FRAME_TIME = 1.0 / 60.0;

    // Parses the command line and opens a 540 x 960 window. Without any GL it goes on undrawn,
    // on the null backends, unless a screenshot was asked for.
    ExampleWindow(int argc, char** argv, const char* title);
    ~ExampleWindow();
    ExampleWindow(const ExampleWindow&) = delete;
    ExampleWindow& operator=(const ExampleWindow&) = delete;

    // False when the command line or the window failed: main then returns exitCode().
    bool ok() const { return _ok; }
    int exitCode() const { return _exitCode; }

    // What to draw on; null when running undrawn.
    engine::RenderDevice* device();

    // Reads the window's input and says whether another frame is due (not closed, not done).
    bool NextFrame();
    // Shows the frame just drawn, keeping to 60 frames a second in a window.
    void Present();
    // Writes the last frame shown as the screenshot, when one was asked for; false (with a
    // message) when it cannot.
    bool Finish();

  private:
    std::unique_ptr<engine::SdlGlBackend> _backend;
    bool _ok = true;
    int _exitCode = 0;
    bool _headless = false;
    int64_t _frames = -1;  // -1: until the window is closed
    int64_t _frame = 0;
    std::string _screenshot;
    engine::Picture _shot;
    double _nextFrameAt = 0.0;
};

// A model of one coloured box standing on the ground (its base at y 0), named `name`.
engine::Model BoxModel(const std::string& name, glm::vec3 size, glm::vec4 color);

}  // namespace examples
