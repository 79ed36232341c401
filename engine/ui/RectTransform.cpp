// Layout of UI rectangles: anchors, pivot and size within the parent's rect, composed up to the
// canvas.
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

}  // namespace

Vector2 RectPlacement::FromCanvas(const Vector2& canvasPoint) const {
    const Vector2 d = canvasPoint - offset;
    return {SafeDivide(d.x, scale.x), SafeDivide(d.y, scale.y)};
}

RectPlacement RectTransform::PlaceIn(const RectPlacement& parent) const {
    const Vector2 parentMin = parent.rect.min();
    const Vector2 parentSize = parent.rect.size();
    const Vector2 anchorLow = parentMin + parentSize * anchorMin;
    const Vector2 anchorHigh = parentMin + parentSize * anchorMax;
    const Vector2 size = (anchorHigh - anchorLow) + sizeDelta;
    // The parent's units are measured from the parent's pivot, so this is the pivot's local point.
    const Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;

    RectPlacement p;
    p.rect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Vector3& localScale = transform()->localScale();
    p.offset = parent.ToCanvas(pivotPoint);
    p.scale = parent.scale * Vector2(localScale.x, localScale.y);
    return p;
}

RectPlacement RectTransform::PlacementOf(const GameObject& object) {
    // The chain from the object up to the outermost canvas; a nested canvas lays out like any
    // other rectangle of its parent's tree. Laid out every frame, so a UI tree of ordinary depth
    // is held on the stack.
    constexpr size_t HELD = 32;
    const GameObject* held[HELD];
    std::vector<const GameObject*> deep;
    size_t depth = 0;
    size_t outermostCanvas = SIZE_MAX;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) outermostCanvas = depth;
        if (depth < HELD) {
            held[depth] = o;
        } else {
            if (deep.empty()) deep.assign(held, held + HELD);
            deep.push_back(o);
        }
        ++depth;
    }
    const GameObject* const* chain = deep.empty() ? held : deep.data();

    RectPlacement placement;  // outside every canvas: an empty parent at the origin
    size_t start = depth;
    if (outermostCanvas != SIZE_MAX) {
        placement = chain[outermostCanvas]->GetComponent<Canvas>()->RootPlacement();
        start = outermostCanvas;
    } else {
        placement.rect = Rect{};
    }
    for (size_t i = start; i-- > 0;) {
        if (const RectTransform* rt = chain[i]->GetComponent<RectTransform>())
            placement = rt->PlaceIn(placement);
    }
    return placement;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    }
    return found;
}

UiRect RectTransform::GetScreenRect() const {
    const Canvas* c = canvas();
    if (!c) return UiRect{};
    return c->CanvasToScreen(GetWorldRect());
}

Vector2 RectTransform::GetScreenPosition() const {
    const Canvas* c = canvas();
    if (!c) return Vector2{0.0f};
    return c->CanvasToScreen(PlacementOf(*gameObject()).offset);
}

void RectTransform::SetScreenPosition(const Vector2& pixel) {
    const Canvas* c = canvas();
    const GameObject* parent = gameObject()->parent();
    if (!c || !parent) return;
    const RectPlacement parentPlacement = PlacementOf(*parent);
    const Vector2 target = parentPlacement.FromCanvas(c->ScreenToCanvas(pixel));
    const Vector2 parentMin = parentPlacement.rect.min();
    const Vector2 parentSize = parentPlacement.rect.size();
    const Vector2 anchorLow = parentMin + parentSize * anchorMin;
    const Vector2 anchorHigh = parentMin + parentSize * anchorMax;
    anchoredPosition = target - (anchorLow + (anchorHigh - anchorLow) * pivot);
}

bool RectTransform::ContainsScreenPoint(const Vector2& pixel) const {
    const UiRect r = GetScreenRect();
    return pixel.x >= r.x && pixel.x < r.x + r.width && pixel.y >= r.y && pixel.y < r.y + r.height;
}

Vector2 RectTransform::ParentSize() const {
    const GameObject* parent = gameObject()->parent();
    return parent ? PlacementOf(*parent).rect.size() : Vector2{0.0f};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parentSize = ParentSize();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

}  // namespace engine
