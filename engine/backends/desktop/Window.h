// The SDL window and its OpenGL 3.3 core context; offscreen when no window is wanted.
#pragma once

#include <glm/glm.hpp>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Game";
    int width = 540;  // window size in window units; the drawable may be larger on high-DPI
    int height = 960;
    // No window at all: SDL's offscreen video driver with a real GL context (Mesa llvmpipe).
    bool headless = false;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    int msaaSamples = 4;  // ignored when headless, where pictures must come out the same every run
};

class Window {
  public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { Close(); }

    // False, with a "RENDER:" warning, when SDL or GL cannot start.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return _window != nullptr; }
    bool IsHeadless() const { return _headless; }

    void ToggleFullscreen();
    bool IsFullscreen() const { return _fullscreen; }
    // Pixels of the GL framebuffer; on high-DPI screens larger than the window size.
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    void Swap();
    SDL_Window* Handle() const { return _window; }

  private:
    bool CreateWithSamples(const WindowOptions& options, int samples);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _headless = false;
    bool _fullscreen = false;
    bool _videoStarted = false;
    bool _padsStarted = false;
};

}  // namespace engine
