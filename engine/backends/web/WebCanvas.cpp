// The page's canvas: WebGL2 through the OpenGL renderer, and the page's events as the game's input.
#include "engine/backends/web/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/Log.h"
#include "engine/backends/desktop/GlRenderer.h"

namespace engine {
namespace {

// The browser's viewport in CSS pixels.
// clang-format off
EM_JS(int, ua_viewport_width, (), { return window.innerWidth | 0; });
// clang-format on
// clang-format off
EM_JS(int, ua_viewport_height, (), { return window.innerHeight | 0; });
// clang-format on

struct NamedKey {
    const char* name;
    KeyCode key;
};
// The keyboard's menu and steering keys, by the names the browser gives them.
const NamedKey KEYS[] = {
    {" ", KeyCode::Space},        {"Enter", KeyCode::Enter},      {"Tab", KeyCode::Tab},
    {"ArrowLeft", KeyCode::Left}, {"ArrowRight", KeyCode::Right}, {"ArrowUp", KeyCode::Up},
    {"ArrowDown", KeyCode::Down},
};

}  // namespace

// Shared by the canvas and the browser's callbacks, which get its bare address: it must not move
// or die while they are registered. The callbacks only add to `pending`; PollEvents empties it.
struct WebCanvas::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    float aspect = 9.0f / 16.0f;  // width over height
    glm::ivec2 drawable{0, 0};
    glm::vec2 css{0.0f, 0.0f};
    std::vector<InputEvent> pending;
    // At most one of mouseDown and fingerDown is set, so the game sees a single pointer whose
    // presses and releases come in pairs.
    bool mouseDown = false;
    bool fingerDown = false;
    // Means something only while fingerDown is set.
    int finger = 0;
    // The latest pointer position, for a press that ends without a usable one of its own.
    glm::vec2 last{0.0f, 0.0f};

    // CSS pixels on the canvas to the drawable's pixels.
    glm::vec2 ToPixels(double x, double y) const {
        // With a canvas 450 CSS pixels wide and a drawable of 900, x = 100 becomes 200. Before the
        // first layout the size is 0 and the scale falls back to 1.
        const float sx = css.x > 0.0f ? static_cast<float>(drawable.x) / css.x : 1.0f;
        const float sy = css.y > 0.0f ? static_cast<float>(drawable.y) / css.y : 1.0f;
        return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    }

    void Push(InputEventType type, glm::vec2 at) {
        last = at;
        pending.push_back(PointerInput(type, at.x, at.y));
    }

    // Fits the canvas to the viewport; a change of its pixels is a resize of the screen.
    void Layout() {
        // At least 1 each way, so a collapsed viewport gives no empty canvas.
        const double viewW = std::max(1, ua_viewport_width());
        const double viewH = std::max(1, ua_viewport_height());
        // The full height is tried first and the width follows from the aspect. At 9:16 a viewport
        // of 1000 by 800 gives 450 by 800; in one of 400 by 800 the 450 is too wide, so the width
        // becomes 400 and the height about 711.
        double h = viewH;
        double w = h * aspect;
        if (w > viewW) {
            w = viewW;
            h = w / aspect;
        }
        // Device pixels for each CSS pixel: at a ratio of 2, 450 by 800 gets a drawable of 900 by
        // 1600. A ratio below 1, as on a page zoomed out, does not shrink the drawable under its
        // CSS size.
        const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
        const glm::ivec2 pixels{std::max(1, static_cast<int>(std::lround(w * ratio))),
                                std::max(1, static_cast<int>(std::lround(h * ratio)))};
        emscripten_set_element_css_size(CANVAS, w, h);
        css = {static_cast<float>(w), static_cast<float>(h)};
        // Setting a canvas's pixel size clears it, even to the same size, so that is done only on
        // a real change. The CSS size is stored before this, as ToPixels needs it either way.
        if (pixels == drawable) return;
        emscripten_set_canvas_element_size(CANVAS, pixels.x, pixels.y);
        // Open sets the drawable to 0 first, so its own layout queues no Resized event.
        const bool resized = drawable.x > 0;
        drawable = pixels;
        if (resized) {
            InputEvent e = SimpleInput(InputEventType::Resized);
            e.width = pixels.x;
            e.height = pixels.y;
            pending.push_back(e);
        }
    }
};

namespace {

WebCanvas::Impl& Of(void* data) {
    return *static_cast<WebCanvas::Impl*>(data);
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
    Of(data).Layout();
    return EM_FALSE;
}

// Returning EM_TRUE keeps the browser from its default action. Moves are reported without a button
// held too, but not while a finger is down.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    WebCanvas::Impl& impl = Of(data);
    const glm::vec2 at = impl.ToPixels(e->targetX, e->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // Button 0 is the main one; the others stay with the browser.
            if (e->button != 0 || impl.fingerDown) return EM_FALSE;
            impl.mouseDown = true;
            impl.Push(InputEventType::PointerDown, at);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // A release without a known press is dropped, such as one that follows a leave which
            // has already ended the press.
            if (e->button != 0 || !impl.mouseDown) return EM_FALSE;
            impl.mouseDown = false;
            impl.Push(InputEventType::PointerUp, at);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (impl.fingerDown) return EM_FALSE;
            impl.Push(InputEventType::PointerMove, at);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            // A press that leaves the canvas ends there, as it would at the window's edge.
            if (!impl.mouseDown) return EM_FALSE;
            impl.mouseDown = false;
            impl.Push(InputEventType::PointerUp, impl.last);
            return EM_FALSE;
        default:
            return EM_FALSE;
    }
}

// Follows the first finger that touches and ignores others until it lifts. A second finger already
// down does not take over; the next pointer has to begin with a new touch.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    WebCanvas::Impl& impl = Of(data);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did nothing in this event.
        if (!t.isChanged) continue;
        const glm::vec2 at = impl.ToPixels(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (impl.fingerDown || impl.mouseDown) continue;
            impl.fingerDown = true;
            impl.finger = t.identifier;
            impl.Push(InputEventType::PointerDown, at);
        } else if (impl.fingerDown && t.identifier == impl.finger) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                impl.Push(InputEventType::PointerMove, at);
            } else {
                // A cancelled touch (the browser took the gesture) ends where it was last seen.
                impl.fingerDown = false;
                impl.Push(InputEventType::PointerUp,
                          type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? impl.last : at);
            }
        }
    }
    // Handled here: no mouse events made up from the touch, no scrolling or zooming the page.
    return EM_TRUE;
}

// Auto-repeat queues nothing, but a repeated key is still claimed, or holding an arrow would
// scroll the page.
EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* data) {
    WebCanvas::Impl& impl = Of(data);
    const std::string_view name = e->key;
    if (name == "Escape" || name == "GoBack" || name == "BrowserBack") {
        if (!e->repeat) impl.pending.push_back(SimpleInput(InputEventType::Back));
        return EM_TRUE;
    }
    if (name == "Pause") {
        if (!e->repeat) impl.pending.push_back(SimpleInput(InputEventType::Pause));
        return EM_TRUE;
    }
    if (name == "F11") {
        return EM_FALSE;  // the browser's own full screen
    }
    for (const NamedKey& k : KEYS) {
        if (name != k.name) continue;
        if (!e->repeat) {
            InputEvent key;
            key.type = InputEventType::Key;
            // Shift turns Tab into BackTab; the other keys ignore it.
            key.key = k.key == KeyCode::Tab && e->shiftKey ? KeyCode::BackTab : k.key;
            impl.pending.push_back(key);
        }
        return EM_TRUE;  // no scrolling on Space and the arrows, no focus moving on Tab
    }
    // Unlisted keys keep their meaning for the browser.
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    Of(data).pending.push_back(
        SimpleInput(e->hidden ? InputEventType::Minimized : InputEventType::Restored));
    return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
    WebCanvas::Impl& impl = Of(data);
    const bool lost = type == EMSCRIPTEN_EVENT_BLUR;
    // A press held when the focus goes is forgotten and gets no PointerUp, so FocusLost is the
    // only sign that it ended. Its later release is ignored, since the flags are clear.
    if (lost) {
        impl.mouseDown = false;
        impl.fingerDown = false;
    }
    impl.pending.push_back(
        SimpleInput(lost ? InputEventType::FocusLost : InputEventType::FocusGained));
    return EM_FALSE;
}

// Registers the callbacks, or removes them by setting null ones. Pointer events come from the
// canvas; keys, focus and resizing come from the window, so keys work without the canvas having
// the focus. A callback added here is removed by the same call.
void Listen(WebCanvas::Impl* impl, bool on) {
    const char* canvas = WebCanvas::CANVAS;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_resize_callback(window, impl, false, on ? OnResize : nullptr);
    emscripten_set_mousedown_callback(canvas, impl, false, on ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(canvas, impl, false, on ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(canvas, impl, false, on ? OnMouse : nullptr);
    emscripten_set_mouseleave_callback(canvas, impl, false, on ? OnMouse : nullptr);
    emscripten_set_touchstart_callback(canvas, impl, false, on ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(canvas, impl, false, on ? OnTouch : nullptr);
    emscripten_set_touchend_callback(canvas, impl, false, on ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(canvas, impl, false, on ? OnTouch : nullptr);
    emscripten_set_keydown_callback(window, impl, false, on ? OnKey : nullptr);
    emscripten_set_visibilitychange_callback(impl, false, on ? OnVisibility : nullptr);
    emscripten_set_blur_callback(window, impl, false, on ? OnFocus : nullptr);
    emscripten_set_focus_callback(window, impl, false, on ? OnFocus : nullptr);
}

}  // namespace

WebCanvas::WebCanvas() : _impl(std::make_unique<Impl>()) {}

WebCanvas::~WebCanvas() {
    Close();
}

bool WebCanvas::Open(const WindowOptions& options) {
    // Opening again starts afresh: the old context and listeners go first.
    Close();
    // Only the proportions of the asked size are used; the viewport decides the actual size.
    // Without a valid size the former aspect stays.
    if (options.width > 0 && options.height > 0) {
        _impl->aspect = static_cast<float>(options.width) / static_cast<float>(options.height);
    }
    _impl->drawable = {0, 0};
    _impl->Layout();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    // The same pictures on every machine, as with the desktop's software rasteriser.
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    _impl->context = emscripten_webgl_create_context(CANVAS, &attributes);
    // Failures come back as zero or negative values. The handle is put back to 0, which Close
    // takes to mean that nothing is open.
    if (_impl->context <= 0) {
        Debug::LogWarning("RENDER: this browser has no WebGL2 for the canvas");
        _impl->context = 0;
        return false;
    }
    // Init issues its GL calls to the current context, so this has to come first.
    emscripten_webgl_make_context_current(_impl->context);
    if (!Renderer().Init()) {
        emscripten_webgl_destroy_context(_impl->context);
        _impl->context = 0;
        return false;
    }
    // Listening starts only after every step that can fail, so a failed Open leaves no callbacks
    // behind.
    Listen(_impl.get(), true);
    SetReady(true);
    return true;
}

// The listeners go first, so that no event arrives halfway through; the renderer shuts down while
// its context still exists. Does nothing when already closed, so Open and the destructor can call
// it freely.
void WebCanvas::Close() {
    if (!_impl || _impl->context == 0) return;
    Listen(_impl.get(), false);
    Renderer().Shutdown();
    emscripten_webgl_destroy_context(_impl->context);
    _impl->context = 0;
    SetReady(false);
    _impl->pending.clear();
}

bool WebCanvas::IsOpen() const {
    return Ready();
}

// Adds to `out` without clearing it, in the order the events arrived, and hands over each event
// once.
void WebCanvas::PollEvents(std::vector<InputEvent>& out) {
    if (!Ready()) return;
    out.insert(out.end(), _impl->pending.begin(), _impl->pending.end());
    _impl->pending.clear();
}

void WebCanvas::ToggleFullscreen() {
    if (!Ready()) return;
    if (IsFullscreen()) {
        emscripten_exit_fullscreen();
    } else {
        // Browsers allow full screen only from within a user's action. EM_TRUE lets emscripten
        // hold the request back until the next input event if it is made outside one, so the
        // change may come later than this call.
        emscripten_request_fullscreen(CANVAS, EM_TRUE);
    }
}

bool WebCanvas::IsFullscreen() const {
    EmscriptenFullscreenChangeEvent status;
    // The status is read only if the query succeeded, since it is not filled in otherwise.
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS &&
           status.isFullscreen;
}

glm::ivec2 WebCanvas::DrawableSize() const {
    // Zero by zero until the first Open; after Close it keeps the last size.
    return _impl->drawable;
}

}  // namespace engine
