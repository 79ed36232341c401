// The SDL window and its OpenGL 3.3 core context; offscreen when no window is wanted.
#include "engine/backends/desktop/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/backends/desktop/WindowPlacement.h"

namespace engine {

// Opens a window with a current OpenGL context, places it on a display and tears it down again.
// Open starts SDL's subsystems, makes a first context without multisampling to learn which
// renderer is in use, and on a GPU may replace window and context with multisampled ones; only
// then is a real window placed and shown. Close undoes this in reverse order and serves the
// failure paths too. The size, swap and fullscreen calls tolerate a window that is not open.
bool IsSoftwareRenderer(std::string_view glRenderer) {
    // Mesa's names for its CPU rasterisers, as GL_RENDERER gives them.
    static constexpr std::string_view SOFTWARE[] = {"llvmpipe", "softpipe", "swrast",
                                                    "software rasterizer"};
    // The renderer string usually carries more than the bare name, such as "llvmpipe (LLVM ...)",
    // so the names are looked for anywhere in a lower-case copy.
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(std::begin(SOFTWARE), std::end(SOFTWARE), [&](std::string_view name) {
        return lower.find(name) != std::string::npos;
    });
}

bool SdlWindow::Open(const WindowOptions& options) {
    // Opening again starts from nothing: the driver hint is read only when the video subsystem
    // starts, so an earlier start has to be given back first.
    Close();
    _headless = options.headless;
    if (_headless) {
        // Must be chosen before the video subsystem starts; the dummy driver has no GL at all.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
        // Clears the "offscreen" choice that an earlier headless Open may have left in the hint.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogWarning(fmt::format("RENDER: SDL video cannot start: {}", SDL_GetError()));
        return false;
    }
    _videoStarted = true;
    // Gamepads are a nicety: a machine without them (or without udev) still gets its window, and
    // a headless run never reads a real pad.
    if (!_headless) {
        _padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!_padsStarted)
            Debug::Log(fmt::format("RENDER: no gamepad support here ({})", SDL_GetError()));
    }
    // The context comes first without multisampling: a software rasteriser pays for every
    // sample in every pass, so samples are asked for only once the driver is known to be a GPU.
    if (!CreateWithSamples(options, 0)) {
        Close();
        return false;
    }
    // glGetString needs a current context, which CreateWithSamples leaves behind. A null answer
    // becomes "" and so counts as not software.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = IsSoftwareRenderer(renderer ? renderer : "");
    const int samples = _headless || software ? 0 : options.msaaSamples;
    if (samples > 0) {
        // The window goes along with the context because its pixel format, samples included, is
        // settled when it is created.
        DestroyContextAndWindow();
        // The second call runs only when the first fails, so a driver that refuses, say, 8 samples
        // still gets a plain window. CreateWithSamples leaves both pointers null on failure, so
        // the retry has nothing to clean up.
        if (!CreateWithSamples(options, samples) && !CreateWithSamples(options, 0)) {
            Close();
            return false;
        }
    } else if (!_headless && software && options.msaaSamples > 0) {
        Debug::Log(fmt::format("RENDER: {} draws in software; no multisampling", renderer));
    }
    if (!_headless) Place(options);
    _fullscreen = options.fullscreen;
    if (!_headless) {
        // The swap interval belongs to the current context, so it is set after the final one
        // exists. A failure is reported only if vsync was asked for.
        if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
            Debug::Log(
                fmt::format("RENDER: vertical sync is not available here ({})", SDL_GetError()));
        }
    }
    Debug::Log(fmt::format("RENDER: {} on {} ({}), {}x{} pixels",
                           reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                           reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                           SDL_GetCurrentVideoDriver(), DrawableSize().x, DrawableSize().y));
    return true;
}

// Makes the window and its context and leaves the context current. On failure it destroys whatever
// it made and nulls the pointers, so the caller may simply try again. The attributes are reset
// first, then set before SDL_CreateWindow, which picks the pixel format from them.
bool SdlWindow::CreateWithSamples(const WindowOptions& options, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !_headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A real window is shown once it has its place.
    flags |= SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!_window) {
        Debug::LogWarning(fmt::format("RENDER: the window cannot be made: {}", SDL_GetError()));
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        Debug::LogWarning(fmt::format(
            "RENDER: no OpenGL 3.3 core context{}: {}",
            samples > 0 ? fmt::format(" with {}x multisampling", samples) : "", SDL_GetError()));
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // Epoxy gives the version as ten times the major number plus the minor: 3.3 is 33 and 4.6 is
    // 46. It asks the current context, so this has to follow SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33) {
        Debug::LogWarning(fmt::format("RENDER: OpenGL {}.{} is too old; 3.3 is needed",
                                      epoxy_gl_version() / 10, epoxy_gl_version() % 10));
        SDL_GL_DeleteContext(_context);
        SDL_DestroyWindow(_window);
        _context = nullptr;
        _window = nullptr;
        return false;
    }
    if (samples > 0) glEnable(GL_MULTISAMPLE);
    return true;
}

// Shows the window and, if it is to be fitted, moves it to its remembered place or else to a
// default one on its display. Without fitting, or in fullscreen, it keeps the size and position it
// was created with. The minimum size is set in every case.
void SdlWindow::Place(const WindowOptions& options) {
    const WindowShape shape{options.width, options.height, options.minWidth, options.minHeight};
    SDL_SetWindowMinimumSize(_window, shape.minW, shape.minH);
    // A window manager frames a window only once it is mapped, and SDL's show waits for that, so
    // the frame can be measured only after showing; the window may then move once.
    SDL_ShowWindow(_window);
    if (!options.fitToDisplay || options.fullscreen) return;

    FrameBorders borders;
    if (SDL_GetWindowBordersSize(_window, &borders.top, &borders.left, &borders.bottom,
                                 &borders.right) != 0)
        borders = FrameBorders{};  // no window manager, or one that does not say
    std::vector<WindowPlace> areas;
    // A display that does not report its usable bounds is skipped; the list is empty only if none
    // does.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) areas.push_back({r.x, r.y, r.w, r.h});
    }
    if (areas.empty()) {
        Debug::LogWarning(fmt::format(
            "RENDER: no display reports its area ({}); the window keeps its size", SDL_GetError()));
        return;
    }

    std::optional<WindowPlace> place;
    if (options.remembered) {
        const WindowPlace& r = *options.remembered;
        // An empty result means the remembered place cannot be used on the present displays, and
        // the default placement below takes over.
        place = RestoreWindow(r, areas, borders, shape);
        if (!place)
            Debug::Log(
                fmt::format("RENDER: the remembered window {}x{} at {},{} is on no display now; "
                            "it opens at its default place",
                            r.width, r.height, r.x, r.y));
    }
    if (!place) {
        // SDL gives a negative index on error; that, or an index past the end of the list, falls
        // back to the first area, which exists because an empty list has already returned.
        const int display = SDL_GetWindowDisplayIndex(_window);
        const size_t index = display >= 0 && static_cast<size_t>(display) < areas.size()
                                 ? static_cast<size_t>(display)
                                 : 0;
        place = FitWindow(areas[index], borders, shape);
    }
    SDL_SetWindowSize(_window, place->width, place->height);
    SDL_SetWindowPosition(_window, place->x, place->y);
    Debug::Log(fmt::format("RENDER: window {}x{} at {},{} (frame {} {} {} {})", place->width,
                           place->height, place->x, place->y, borders.top, borders.left,
                           borders.bottom, borders.right));
}

// The context goes before the window it was made for. Nulling both pointers makes a repeated call
// harmless and lets CreateWithSamples start afresh.
void SdlWindow::DestroyContextAndWindow() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
}

void SdlWindow::Close() {
    DestroyContextAndWindow();
    // SDL counts the starts of each subsystem, so each is given back only if this object started
    // it. The flags also make Close safe to repeat, and the window must be gone before video
    // stops.
    if (_padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _padsStarted = false;
    _videoStarted = false;
}

void SdlWindow::ToggleFullscreen() {
    if (!_window || _headless) return;
    // The flag flips first because the call below reads the new state; if SDL refuses, it flips
    // back so that it still matches the window.
    _fullscreen = !_fullscreen;
    // Desktop fullscreen keeps the screen's mode, so the switch is instant and never blanks.
    if (SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(fmt::format("RENDER: fullscreen cannot be switched: {}", SDL_GetError()));
        _fullscreen = !_fullscreen;
    }
}

glm::ivec2 SdlWindow::DrawableSize() const {
    // This is in pixels, while WindowSize is in SDL's window units: on a display scaled by two, a
    // 1280x720 window may have a 2560x1440 drawable. With no window both give 0x0.
    glm::ivec2 size{0, 0};
    if (_window) SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::WindowSize() const {
    glm::ivec2 size{0, 0};
    if (_window) SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

// Gives a place only for an ordinary visible window, as the bounds of a fullscreen, maximised or
// minimised one are not those it returns to. Position and size are read in the same units that
// Place sets, so a result can come back as the remembered place.
std::optional<WindowPlace> SdlWindow::Placement() const {
    if (!_window || _headless || _fullscreen) return std::nullopt;
    // SDL's desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this mask catches
    // both kinds.
    const Uint32 unplaced =
        SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_HIDDEN;
    if ((SDL_GetWindowFlags(_window) & unplaced) != 0) return std::nullopt;
    WindowPlace place;
    SDL_GetWindowPosition(_window, &place.x, &place.y);
    SDL_GetWindowSize(_window, &place.width, &place.height);
    return place;
}

void SdlWindow::Swap() {
    if (_window) SDL_GL_SwapWindow(_window);
}

}  // namespace engine
