// The SDL window and its OpenGL 3.3 core context; offscreen when no window is wanted.
#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "engine/platform/Window.h"

struct SDL_Window;

namespace engine {

// True for a GL_RENDERER string naming a rasteriser that runs on the CPU.
bool IsSoftwareRenderer(std::string_view glRenderer);

class SdlWindow {
  public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow() { Close(); }

    // False, with a "RENDER:" warning, when SDL or GL cannot start. A headless window is SDL's
    // offscreen video driver with a real GL context (Mesa llvmpipe), never multisampled; a real
    // window is multisampled only on a GPU.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return _window != nullptr; }
    bool IsHeadless() const { return _headless; }

    void ToggleFullscreen();
    bool IsFullscreen() const { return _fullscreen; }
    // Pixels of the GL framebuffer; on high-DPI screens larger than the window size.
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    std::optional<WindowPlace> Placement() const;
    void Swap();
    SDL_Window* Handle() const { return _window; }

  private:
    bool CreateWithSamples(const WindowOptions& options, int samples);
    void DestroyContextAndWindow();
    // Sizes and places a real window on its display and shows it.
    void Place(const WindowOptions& options);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _headless = false;
    bool _fullscreen = false;
    bool _videoStarted = false;
    bool _padsStarted = false;
};

}  // namespace engine
