// The page's canvas as the game's window and renderer: WebGL2 drawn by the OpenGL renderer, and
// the page's touch, mouse, keyboard, visibility and focus as input.
#pragma once

#include <memory>
#include <vector>

#include "engine/backends/desktop/GlRenderDevice.h"
#include "engine/input/InputEvents.h"
#include "engine/platform/Window.h"

namespace engine {

// The canvas fills the largest rectangle of the window's shape (9:16 for the game) that fits the
// browser's viewport, centred, and has as many pixels as the device has behind those CSS pixels.
// The first finger down is the pointer until it lifts; other fingers are ignored. A hidden page
// is the application paused (Minimized / Restored), and the page losing focus is the window
// losing it.
class WebCanvas final : public GlRenderDevice, public Window {
  public:
    // The canvas element the page gives the game.
    static constexpr const char* CANVAS = "#canvas";

    WebCanvas();
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // False, with "RENDER:" warnings, when the browser has no WebGL2.
    bool Open(const WindowOptions& options) override;
    void Close() override;
    bool IsOpen() const override;

    void PollEvents(std::vector<InputEvent>& out) override;
    // The browser shows the frame when the animation frame returns.
    void Present() override {}
    void ToggleFullscreen() override;
    bool IsFullscreen() const override;
    // A page has no place on the desktop to remember.
    std::optional<WindowPlace> Placement() const override { return std::nullopt; }
    // The window's screen and the renderer's are the same drawable.
    glm::ivec2 ScreenSize() const override { return GlRenderDevice::ScreenSize(); }

    // Called by the page's event handlers.
    struct Impl;

  private:
    glm::ivec2 DrawableSize() const override;

    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
