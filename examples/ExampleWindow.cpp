// What every example shares: its command line, a window or none, the frame loop and the
// screenshot of the last frame.
#include "examples/ExampleWindow.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/backends/desktop/SdlGlBackend.h"

namespace examples {
namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

ExampleWindow::ExampleWindow(int argc, char** argv, const char* title) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--headless") == 0) {
            _headless = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            _frames = std::atoll(argv[++i]);
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            _screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--headless] [--frames N] [--screenshot FILE]\n",
                         argv[0]);
            _ok = false;
            _exitCode = 2;
            return;
        }
    }
    if (_headless && _frames < 0) _frames = 300;

    _backend = std::make_unique<engine::SdlGlBackend>();
    engine::WindowOptions options;
    options.title = title;
    options.headless = _headless;
    options.resizable = false;
    if (!_backend->Open(options)) {
        _backend.reset();
        if (!_screenshot.empty()) {
            std::fprintf(stderr, "%s: no OpenGL 3.3 context, so no screenshot\n", title);
            _ok = false;
            _exitCode = 1;
            return;
        }
        std::fprintf(stderr, "%s: no OpenGL 3.3 context; running undrawn\n", title);
        if (_frames < 0) _frames = 300;
    }
    _nextFrameAt = Now();
}

ExampleWindow::~ExampleWindow() = default;

engine::RenderDevice* ExampleWindow::device() {
    return _backend.get();
}

bool ExampleWindow::NextFrame() {
    if (_backend) {
        std::vector<engine::InputEvent> events;
        _backend->PollEvents(events);
        for (const engine::InputEvent& e : events) {
            if (e.type == engine::InputEventType::Quit || e.type == engine::InputEventType::Back)
                return false;
        }
    }
    if (_frames >= 0 && _frame >= _frames) return false;
    ++_frame;
    return true;
}

void ExampleWindow::Present() {
    if (!_backend) return;
    // Read before the swap, after which the drawn picture is gone. A window that runs until it
    // is closed keeps every frame, since any may be its last.
    if (!_screenshot.empty() && (_frames < 0 || _frame == _frames)) _shot = _backend->ReadScreen();
    _backend->Present();
    // Vertical sync is not everywhere (Xvfb); a window waits out the rest of its frame itself.
    _nextFrameAt += FRAME_TIME;
    if (!_headless) {
        std::this_thread::sleep_for(std::chrono::duration<double>(_nextFrameAt - Now()));
    }
}

bool ExampleWindow::Finish() {
    if (_screenshot.empty() || !_backend) return true;
    if (!_shot.WritePng(_screenshot)) {
        std::fprintf(stderr, "could not write the screenshot %s\n", _screenshot.c_str());
        return false;
    }
    std::printf("screenshot: %s\n", _screenshot.c_str());
    return true;
}

engine::Model BoxModel(const std::string& name, glm::vec3 size, glm::vec4 color) {
    engine::Model model;
    model.name = name;
    model.parts.push_back(engine::ModelPart{"body", glm::vec3(0.0f), {}});
    model.parts.back().boxes.push_back(
        engine::ModelBox{{0.0f, size.y * 0.5f, 0.0f}, size, color, "", engine::NO_MATERIAL});
    return model;
}

}  // namespace examples
