// Canvas scaling and the conversions between canvas units and screen pixels.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"

namespace engine {

// Keeps a list of every live canvas and converts between canvas units and screen pixels.
// Constructors add to the list and the destructor removes from it. Sizes, placement and
// conversions all derive from LayoutScreen and scaleFactor, computed anew on each call, so a
// changed screen size or reference takes effect at once.
std::vector<Canvas*>& Canvas::Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

Canvas::Canvas() {
    Registry().push_back(this);
}

// Written out because a default copy would not register itself; a field added to the class must be
// added here too.
Canvas::Canvas(const Canvas& other)
    : ComponentOf<Canvas, UiComponent>(other),
      referenceResolution(other.referenceResolution),
      scaleMode(other.scaleMode),
      matchWidthOrHeight(other.matchWidthOrHeight),
      sortOrder(other.sortOrder),
      _screenWidth(other._screenWidth),
      _screenHeight(other._screenHeight) {
    Registry().push_back(this);
}

// Components are freed with their object, also when a whole world goes without teardown calls,
// so the destructor is the one place that always runs.
Canvas::~Canvas() {
    auto& all = Registry();
    // Closes the gap in place, which keeps the remaining canvases in creation order.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

float Canvas::ScaleFactorFor(ScaleMode mode, const Vector2& reference, float match, int screenWidth,
                             int screenHeight) {
    // Keeps zero or negative sizes out of the divisions and logarithms below.
    if (screenWidth <= 0 || screenHeight <= 0 || reference.x <= 0.0f || reference.y <= 0.0f)
        return 1.0f;
    const float byWidth = static_cast<float>(screenWidth) / reference.x;
    const float byHeight = static_cast<float>(screenHeight) / reference.y;
    // A 1080x2400 screen with a 1080x1920 reference gives 1 and 1.25; taking 1 keeps the full
    // width visible.
    if (mode == ScaleMode::Expand) return std::min(byWidth, byHeight);
    // Blending the logarithms keeps a 2x wider screen and a 2x taller one symmetric.
    const float t = Mathf::Clamp01(match);
    // With byWidth 2, byHeight 0.5 and t 0.5 the logarithms 1 and -1 cancel out, giving scale 1,
    // where a plain average would give 1.25.
    return std::exp2(std::log2(byWidth) * (1.0f - t) + std::log2(byHeight) * t);
}

void Canvas::SetScreenSize(int width, int height) {
    _screenWidth = width;
    _screenHeight = height;
}

glm::ivec2 Canvas::LayoutScreen() const {
    if (_screenWidth > 0 && _screenHeight > 0) return {_screenWidth, _screenHeight};
    if (const Screen* screen = Screen::Current())
        return {screen->pixelWidth(), screen->pixelHeight()};
    return {static_cast<int>(referenceResolution.x), static_cast<int>(referenceResolution.y)};
}

float Canvas::scaleFactor() const {
    const glm::ivec2 screen = LayoutScreen();
    return ScaleFactorFor(scaleMode, referenceResolution, matchWidthOrHeight, screen.x, screen.y);
}

Vector2 Canvas::size() const {
    const glm::ivec2 screen = LayoutScreen();
    if (screen.x <= 0 || screen.y <= 0) return referenceResolution;
    // In Expand mode, 1080x2400 at scale 1 gives a canvas 2400 units tall, 480 more than the
    // reference.
    return Vector2(static_cast<float>(screen.x), static_cast<float>(screen.y)) / scaleFactor();
}

RectPlacement Canvas::RootPlacement() const {
    const Vector2 s = size();
    RectPlacement p;
    p.rect = Rect{-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    p.offset = s * 0.5f;
    p.scale = Vector2{1.0f};
    return p;
}

Vector2 Canvas::CanvasToScreen(const Vector2& canvasPoint) const {
    const float k = scaleFactor();
    // The flip uses the screen height in pixels, so y is scaled first: at scale 0.5 on a 960 pixel
    // high screen, canvas y 1920 becomes pixel row 0.
    return {canvasPoint.x * k, static_cast<float>(screenHeight()) - canvasPoint.y * k};
}

Vector2 Canvas::ScreenToCanvas(const Vector2& pixel) const {
    const float k = scaleFactor();
    return {pixel.x / k, (static_cast<float>(screenHeight()) - pixel.y) / k};
}

UiRect Canvas::CanvasToScreen(const Rect& canvasRect) const {
    const float k = scaleFactor();
    // The rect's highest y becomes its smallest pixel y, so this corner is the top left.
    const Vector2 topLeft = CanvasToScreen(Vector2{canvasRect.xMin(), canvasRect.yMax()});
    return UiRect{topLeft.x, topLeft.y, canvasRect.width * k, canvasRect.height * k};
}

}  // namespace engine
