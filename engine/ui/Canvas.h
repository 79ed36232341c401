// The root of a UI tree: a layout of reference size scaled to the screen, drawn over the 3D view.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class Canvas : public ComponentOf<Canvas, UiComponent> {
  public:
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;
    UiKind uiKind() const override { return UiKind::Canvas; }

    // Every canvas that exists, in any world or template, in creation order. The UI pass finds
    // its canvases here instead of searching the whole scene every frame.
    static const std::vector<Canvas*>& All();

    enum class ScaleMode {
        // Scale by the screen's width and height blended in log space by matchWidthOrHeight:
        // 0 follows the width only, 1 the height only.
        MatchWidthOrHeight,
        // The largest scale at which the whole reference size still fits on the screen: a tall
        // phone gains room above and below, a wide window room at the sides.
        Expand,
    };

    // A portrait layout is made for this size; the canvas keeps it on screen scaled.
    Vector2 referenceResolution{1080.0f, 1920.0f};
    // Expand reads right on portrait phones of every aspect and on wide desktop windows, where a
    // fixed blend would push a tall layout's top and bottom rows off the screen.
    ScaleMode scaleMode = ScaleMode::Expand;
    float matchWidthOrHeight = 0.5f;
    // Canvases draw from low to high sort order; later ones take the pointer first.
    int sortOrder = 0;

    // Pixels per canvas unit for a screen of the given size.
    static float ScaleFactorFor(ScaleMode mode, const Vector2& reference, float match,
                                int screenWidth, int screenHeight);

    // The UI system tells every canvas the screen it lays out for before it draws or hit-tests.
    // Until then a canvas lays out for the engine's Screen (its reference size where there is no
    // engine): the UI is laid out only when a frame is drawn or the pointer is pressed, and game
    // code that places UI by pixels before that must already see the player's screen.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return LayoutScreen().x; }
    int screenHeight() const { return LayoutScreen().y; }

    float scaleFactor() const;
    // The canvas's size in its own units: the screen divided by the scale factor.
    Vector2 size() const;
    // The canvas's own placement: its whole rect about its centre.
    RectPlacement RootPlacement() const;

    // Canvas units (origin bottom left, y up) to screen pixels (origin top left, y down) and back.
    Vector2 CanvasToScreen(const Vector2& canvasPoint) const;
    Vector2 ScreenToCanvas(const Vector2& pixel) const;
    UiRect CanvasToScreen(const Rect& canvasRect) const;

  private:
    static std::vector<Canvas*>& Registry();
    glm::ivec2 LayoutScreen() const;

    // Zero until the UI system first lays the canvas out.
    int _screenWidth = 0;
    int _screenHeight = 0;
};

}  // namespace engine
