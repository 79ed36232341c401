// The layout rectangle of a UI object: anchors in its parent's rect, a pivot, a position and a
// size.
#pragma once

#include "engine/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class Canvas;

// Where one UI object sits: its rect about its own pivot, and the mapping from its local units
// to canvas units (canvas = offset + scale * local). Rotation plays no part in UI layout.
struct RectPlacement {
    Rect rect;
    Vector2 offset{0.0f};
    Vector2 scale{1.0f};

    Vector2 ToCanvas(const Vector2& local) const { return offset + scale * local; }
    Vector2 FromCanvas(const Vector2& canvasPoint) const;
    Rect CanvasRect() const { return Rect::MinMax(ToCanvas(rect.min()), ToCanvas(rect.max())); }
};

class RectTransform : public ComponentOf<RectTransform, UiComponent> {
  public:
    UiKind uiKind() const override { return UiKind::RectTransform; }

    enum class Axis { Horizontal, Vertical };

    // Normalized points of the parent's rect, y up: (0, 0) its bottom left, (1, 1) its top right.
    // Apart, the edges stretch with the parent; together, the object keeps its size.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // Normalized point of this rect that anchoredPosition places and that scale grows from.
    Vector2 pivot{0.5f, 0.5f};
    // The pivot's offset from the anchors' reference point, in the parent's units.
    Vector2 anchoredPosition{0.0f};
    // The size beyond the distance between the anchors (the whole size when they meet).
    Vector2 sizeDelta{100.0f, 100.0f};

    // The rect a parent rect gives this object, and the mapping of its units onto the canvas.
    // The scale is the Transform's local scale.
    RectPlacement PlaceIn(const RectPlacement& parent) const;
    // The placement of any UI object, walking its parents up to the canvas. An object without
    // a RectTransform takes its parent's; one outside every canvas lays out in an empty parent.
    static RectPlacement PlacementOf(const GameObject& object);

    // This object's rect about its pivot, in its own units.
    Rect rect() const { return PlacementOf(*gameObject()).rect; }
    // The rect in canvas units (origin at the canvas's bottom left, y up), local scales applied.
    Rect GetWorldRect() const { return PlacementOf(*gameObject()).CanvasRect(); }
    // The rect in screen pixels, y from the top; empty outside a canvas.
    UiRect GetScreenRect() const;

    // The pivot on the screen (pixels, y from the top); setting it moves anchoredPosition so the
    // pivot lands there, as a marker that follows a point of the 3D view is moved.
    Vector2 GetScreenPosition() const;
    void SetScreenPosition(const Vector2& pixel);
    bool ContainsScreenPoint(const Vector2& pixel) const;

    // Sets the size along one axis, whatever the anchors are, keeping the pivot where it is.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetAnchors(const Vector2& min, const Vector2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent: anchors at the corners and no margins.
    void Stretch() {
        SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        sizeDelta = Vector2{0.0f};
        anchoredPosition = Vector2{0.0f};
    }

    // The outermost canvas above (or on) this object, whose scale maps it to the screen.
    Canvas* canvas() const;

  private:
    Vector2 ParentSize() const;
};

}  // namespace engine
