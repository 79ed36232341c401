// The UI pass of the frame: layout of every canvas into draw items, and pointer routing by the same
// layout.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHoverHandler.h"
#include "engine/ui/PointerPressHandler.h"

namespace engine {

namespace {

// Half-open: a rect at x 10 with width 20 takes 10 but not 30, so neighbours sharing an edge never
// both claim a point, and an empty rect claims none.
bool Contains(const UiRect& r, const Vector2& p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// The enabled handlers of one kind on an object, gathered before any is called so that a handler
// adding components cannot disturb the walk.
template <class Handler>
std::vector<Handler*> HandlersOn(const GameObject& object) {
    std::vector<Handler*> out;
    for (const auto& c : object.components()) {
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (auto* h = dynamic_cast<Handler*>(c.get())) out.push_back(h);
    }
    return out;
}

// The position of an object in the scene's hierarchy, for ordering canvases of equal sort order.
void HierarchyPath(const GameObject& object, const World& world, std::vector<int>& path) {
    path.clear();
    const GameObject* o = &object;
    // Climbs from the object and collects sibling indices leaf first; `o` ends on the root, whose
    // index has to come from the world's list of roots. Reversed below, root 2, child 0,
    // grandchild 3 gives {2, 0, 3}, which compares in hierarchy order.
    for (; o->parent(); o = o->parent()) path.push_back(o->transform()->GetSiblingIndex());
    const auto& roots = world.roots();
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].get() == o) {
            path.push_back(static_cast<int>(i));
            break;
        }
    }
    std::reverse(path.begin(), path.end());
}

bool InsideAnotherCanvas(const GameObject& object) {
    for (const GameObject* p = object.parent(); p; p = p->parent()) {
        if (p->GetComponent<Canvas>()) return true;
    }
    return false;
}

}  // namespace

void UiSystem::SetScreenSize(int width, int height) {
    _screenWidth = width;
    _screenHeight = height;
}

void UiSystem::Render() {
    if (!_frame) return;
    _frame->ui.Clear();
    BuildDrawList(_frame->ui, _screenWidth, _screenHeight);
}

// Rebuilds the layout from nothing for drawing and pointer calls alike. The lists are cleared
// before the size check, so with no screen area nothing can be hit and Alive() is false for every
// object.
void UiSystem::Collect(bool trackObjects) {
    _entries.clear();
    _buttons.clear();
    _visited.clear();
    _canvases.clear();
    _trackObjects = trackObjects;
    if (_screenWidth <= 0 || _screenHeight <= 0) return;  // a minimized window shows nothing

    for (Canvas* c : Canvas::All()) {
        const GameObject* o = c->gameObject();
        if (!o || o->world() != _world || o->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        // A canvas inside another one is drawn as part of that one's tree.
        if (!InsideAnotherCanvas(*o)) _canvases.push_back(c);
    }
    if (_canvases.size() > 1) {
        // _keyed only grows, so surplus elements keep the memory of their paths; only the first
        // _canvases.size() of them are filled and sorted.
        if (_keyed.size() < _canvases.size()) _keyed.resize(_canvases.size());
        const auto keyed = _keyed.begin();
        const auto end = keyed + static_cast<std::ptrdiff_t>(_canvases.size());
        for (size_t i = 0; i < _canvases.size(); ++i) {
            _keyed[i].canvas = _canvases[i];
            HierarchyPath(*_canvases[i]->gameObject(), *_world, _keyed[i].path);
        }
        // Lower sort orders come first and are drawn underneath. Equal ones compare paths element
        // by element, so {0, 2} goes before {1}.
        std::sort(keyed, end, [](const KeyedCanvas& a, const KeyedCanvas& b) {
            if (a.canvas->sortOrder != b.canvas->sortOrder)
                return a.canvas->sortOrder < b.canvas->sortOrder;
            return a.path < b.path;
        });
        for (size_t i = 0; i < _canvases.size(); ++i) _canvases[i] = _keyed[i].canvas;
    }

    _canvasEntryEnds.clear();
    for (Canvas* canvas : _canvases) {
        // The screen size is set first, so that the scale and root placement read next can follow
        // it.
        canvas->SetScreenSize(_screenWidth, _screenHeight);
        const CanvasPixels pixels{canvas, canvas->scaleFactor(), static_cast<float>(_screenHeight)};
        Visit(*canvas->gameObject(), canvas->RootPlacement(), pixels, 1.0f, true, true);
        // Pushed even for a canvas that added nothing, to keep this list parallel to _canvases:
        // ends of {3, 3, 7} mean the second is empty and the third owns entries 3 to 6.
        _canvasEntryEnds.push_back(_entries.size());
    }
    // Alive() is a binary search and needs this order. Without tracking the list stays empty, so
    // callers of Alive() must collect with `true` first.
    if (trackObjects) std::sort(_visited.begin(), _visited.end());
}

UiComponent* UiSystem::AsUi(Component* component) {
    // Types are told apart by the address of their type_info; one type met under two addresses
    // would merely get two entries with the same answer.
    const std::type_info* type = &typeid(*component);
    for (const auto& [known, isUi] : _uiTypes) {
        if (known == type) return isUi ? static_cast<UiComponent*>(component) : nullptr;
    }
    auto* ui = dynamic_cast<UiComponent*>(component);
    _uiTypes.emplace_back(type, ui != nullptr);
    return ui;
}

// Walks the tree depth first, appending an object's graphics before its children's, which makes
// _entries the draw order. Alpha and the two flags are passed by value, so a CanvasGroup affects
// its own object and subtree but not its siblings.
void UiSystem::Visit(GameObject& object, const RectPlacement& parent, const CanvasPixels& pixels,
                     float alpha, bool raycast, bool interactable) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    const bool isRoot = &object == pixels.canvas->gameObject();
    // Until the children are visited, everything from these two marks onwards belongs to this
    // object.
    const size_t entriesBefore = _entries.size();
    const size_t buttonsBefore = _buttons.size();

    const RectTransform* rt = nullptr;
    for (const auto& c : object.components()) {
        UiComponent* u = AsUi(c.get());
        if (!u || u->IsDestroyed()) continue;
        switch (u->uiKind()) {
            case UiKind::RectTransform:
                if (!rt) rt = static_cast<const RectTransform*>(u);
                break;
            case UiKind::Graphic:
                // The rect and alpha are left blank until all components have been seen, since a
                // RectTransform or CanvasGroup may come after the graphic.
                if (u->enabled())
                    _entries.push_back(DrawEntry{static_cast<Graphic*>(u), {}, 0.0f, 0.0f, false});
                break;
            case UiKind::Button:
                _buttons.push_back(ButtonEntry{static_cast<Button*>(u), nullptr, true, {}, 0.0f});
                break;
            case UiKind::CanvasGroup:
                if (const auto* group = static_cast<const CanvasGroup*>(u); group->enabled()) {
                    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. The flags can only be
                    // switched off on the way down, never back on.
                    alpha *= group->alpha;
                    raycast = raycast && group->blocksRaycasts;
                    interactable = interactable && group->interactable;
                }
                break;
            case UiKind::Canvas:
                // A switched-off nested canvas hides its tree.
                if (!isRoot && !u->enabled()) {
                    // Drops what this object has already added. Returning before _visited is
                    // filled also keeps the object and its subtree out of Alive().
                    _entries.resize(entriesBefore);
                    _buttons.resize(buttonsBefore);
                    return;
                }
                break;
        }
    }
    if (_trackObjects) _visited.push_back(&object);
    for (size_t i = buttonsBefore; i < _buttons.size(); ++i) {
        // Disabled graphics never enter _entries, so this is the first enabled one, wherever it
        // stands relative to the button among the components.
        _buttons[i].ownGraphic =
            _entries.size() > entriesBefore ? _entries[entriesBefore].graphic : nullptr;
        _buttons[i].groupsAllow = interactable;
    }

    // The root's placement was handed in ready-made, so its own RectTransform is not applied
    // again. An object without one passes its parent's placement on.
    const RectPlacement placement = !isRoot && rt ? rt->PlaceIn(parent) : parent;
    if (_entries.size() > entriesBefore || _buttons.size() > buttonsBefore) {
        const Rect r = placement.CanvasRect();
        // Flips y from up to down: on a screen 1920 high at scale 2, a top edge at 900 units lands
        // at pixel 1920 - 1800 = 120.
        const UiRect rect{r.xMin() * pixels.scale, pixels.screenHeight - r.yMax() * pixels.scale,
                          r.width * pixels.scale, r.height * pixels.scale};
        // Takes the smaller axis, and its absolute value so that mirroring cannot give a negative
        // size: local scales of 2 and -1 at canvas scale 1.5 give 1.5.
        const float pixelScale =
            pixels.scale * std::min(std::fabs(placement.scale.x), std::fabs(placement.scale.y));
        for (size_t i = buttonsBefore; i < _buttons.size(); ++i) {
            _buttons[i].rect = rect;
            _buttons[i].pixelScale = pixelScale;
        }
        for (size_t i = entriesBefore; i < _entries.size(); ++i) {
            DrawEntry& e = _entries[i];
            e.rect = rect;
            e.pixelScale = pixelScale;
            e.alpha = alpha;
            e.raycast = raycast && e.graphic->raycastTarget;
        }
    }

    for (const auto& child : object.children())
        Visit(*child, placement, pixels, alpha, raycast, interactable);
}

void UiSystem::BuildDrawList(UiDrawList& out, int screenWidth, int screenHeight) {
    SetScreenSize(screenWidth, screenHeight);
    Collect(false);

    // Tints kept from earlier frames go back to none rather than away: a graphic no button
    // tints now draws untinted either way, and the table's memory stays.
    for (auto& [graphic, tint] : _tints) tint = Vector4{1.0f};
    for (const ButtonEntry& b : _buttons) {
        const Graphic* target = b.button->targetGraphic ? b.button->targetGraphic : b.ownGraphic;
        if (!target) continue;
        // Buttons sharing one target multiply their tints, so the entry has to start at white.
        auto [it, inserted] = _tints.try_emplace(target, Vector4{1.0f});
        it->second *= b.button->CurrentTint(b.groupsAllow);
    }
    _canvasItemEnds.clear();
    for (size_t i = 0; i < _entries.size(); ++i) {
        // Closes every canvas whose entries end at or before this one; a loop, because empty
        // canvases end at the same index. Item positions are recorded separately as a graphic need
        // not add exactly one item: a transparent one is skipped.
        while (_canvasItemEnds.size() < _canvasEntryEnds.size() &&
               _canvasEntryEnds[_canvasItemEnds.size()] <= i)
            _canvasItemEnds.push_back(out.items.size());
        const DrawEntry& e = _entries[i];
        Vector4 tint{1.0f};
        if (auto it = _tints.find(e.graphic); it != _tints.end()) tint = it->second;
        tint.w *= e.alpha;
        // Nothing to see; it still takes the pointer (Collect kept it).
        if (e.graphic->color.w * tint.w <= 0.0f) continue;
        e.graphic->Emit(out, e.rect, e.pixelScale, tint);
    }
    // Canvases ending at the last entry are not closed inside the loop; they end where the list
    // does now.
    _canvasItemEnds.resize(_canvasEntryEnds.size(), out.items.size());
    if (!_overlay) return;
    const size_t first = out.items.size();
    const GameObject* over = _overlay(out);
    // The outermost canvas above the object is the one its tree is drawn with.
    const Canvas* home = nullptr;
    for (const GameObject* o = over; o; o = o->parent()) {
        if (const auto* c = o->GetComponent<Canvas>()) home = c;
    }
    // With no home canvas the loop does not run and the overlay stays last, over everything.
    for (size_t k = 0; home && k < _canvases.size(); ++k) {
        if (_canvases[k] != home) continue;
        const auto at = static_cast<std::ptrdiff_t>(_canvasItemEnds[k]);
        // Moves the overlay's items to the end of the home canvas and keeps both groups in order:
        // with A, B, C, overlay X and an end of 1, the list becomes A, X, B, C.
        std::rotate(out.items.begin() + at, out.items.begin() + static_cast<std::ptrdiff_t>(first),
                    out.items.end());
        break;
    }
}

GameObject* UiSystem::HitTest(const Vector2& pixel) const {
    // Runs backwards because the last entry drawn is the one on top.
    for (size_t i = _entries.size(); i-- > 0;) {
        const DrawEntry& e = _entries[i];
        if (e.raycast && Contains(e.rect, pixel)) return e.graphic->gameObject();
    }
    return nullptr;
}

GameObject* UiSystem::Raycast(float x, float y) {
    Collect(true);
    return HitTest({x, y});
}

std::vector<UiSystem::PressableButton> UiSystem::PressableButtons() {
    Collect(true);
    std::vector<PressableButton> out;
    for (const ButtonEntry& b : _buttons) {
        if (!b.groupsAllow || !b.button->interactable || !b.button->isActiveAndEnabled()) continue;
        if (b.rect.width <= 0.0f || b.rect.height <= 0.0f) continue;
        const Vector2 centre{b.rect.x + b.rect.width * 0.5f, b.rect.y + b.rect.height * 0.5f};
        GameObject* hit = HitTest(centre);
        // Tries the press for real: a label on the button leads up to the button and passes, while
        // a panel covering its centre leads elsewhere and rules it out.
        if (hit && PressHandlerObject(hit) == b.button->gameObject())
            out.push_back({b.button, b.rect, b.pixelScale});
    }
    return out;
}

GameObject* UiSystem::PressHandlerObject(GameObject* hit) const {
    // Disabled handlers do not count, so the press passes on to a parent that has an enabled one.
    for (GameObject* o = hit; o && Alive(o); o = o->parent()) {
        if (!HandlersOn<PointerPressHandler>(*o).empty()) return o;
    }
    return nullptr;
}

// Compares the old chain with the new one and tells only the objects that differ. Exits run from
// the innermost object outwards and enters from the outermost inwards; an object no longer alive
// gets no exit.
void UiSystem::UpdateHover(GameObject* hit, const PointerEventData& data) {
    // Only objects of the UI tree that are live now are told; the chain stops at the canvas.
    std::vector<GameObject*> now;
    for (GameObject* o = hit; o && Alive(o); o = o->parent()) now.push_back(o);
    std::vector<GameObject*> before;
    before.swap(_hovered);

    for (GameObject* o : before) {
        if (!Alive(o) || std::find(now.begin(), now.end(), o) != now.end()) continue;
        for (PointerHoverHandler* h : HandlersOn<PointerHoverHandler>(*o)) h->OnPointerExit(data);
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (std::find(before.begin(), before.end(), *it) != before.end()) continue;
        for (PointerHoverHandler* h : HandlersOn<PointerHoverHandler>(**it))
            h->OnPointerEnter(data);
    }
    _hovered = std::move(now);
}

bool UiSystem::PointerDown(float x, float y) {
    const Vector2 p{x, y};
    Collect(true);
    GameObject* hit = HitTest(p);

    // A second press without a release (a lost event) ends the first one without a click.
    if (_pressed && Alive(_pressed)) {
        const PointerEventData up{p, _pressPosition, hit};
        for (PointerPressHandler* h : HandlersOn<PointerPressHandler>(*_pressed))
            h->OnPointerUp(up);
    }

    _pointerHeld = true;
    _pressPosition = p;
    _pressTaken = hit != nullptr;
    const PointerEventData data{p, p, hit};
    // Hover is updated before the press handler is looked up, so enters and exits arrive before
    // OnPointerDown.
    UpdateHover(hit, data);
    // Objects are freed only at the end of the frame, so `hit` outlives the hover callbacks.
    _pressed = hit ? PressHandlerObject(hit) : nullptr;
    if (_pressed) {
        for (PointerPressHandler* h : HandlersOn<PointerPressHandler>(*_pressed))
            h->OnPointerDown(data);
    }
    return _pressTaken;
}

bool UiSystem::PointerUp(float x, float y) {
    const Vector2 p{x, y};
    Collect(true);
    GameObject* hit = HitTest(p);
    const PointerEventData data{p, _pressPosition, hit};
    // Reports whether the UI took the press, not whether the release is over it. The press state
    // is copied and cleared before any callback, so handlers already see pointerHeld() as false.
    const bool taken = _pressTaken;
    GameObject* pressed = _pressed && Alive(_pressed) ? _pressed : nullptr;
    _pressed = nullptr;
    _pointerHeld = false;
    _pressTaken = false;

    UpdateHover(hit, data);
    if (pressed) {
        // Settled before OnPointerUp can change anything. The handlers are gathered again for the
        // click, so one that Up disables gets none.
        const bool overSame = hit && PressHandlerObject(hit) == pressed;
        for (PointerPressHandler* h : HandlersOn<PointerPressHandler>(*pressed))
            h->OnPointerUp(data);
        if (overSame) {
            for (PointerPressHandler* h : HandlersOn<PointerPressHandler>(*pressed))
                h->OnPointerClick(data);
        }
    }
    return taken;
}

void UiSystem::PointerMove(float x, float y) {
    const Vector2 p{x, y};
    Collect(true);
    GameObject* hit = HitTest(p);
    // The press position is not reset on release, so between presses handlers are given where the
    // last one began.
    UpdateHover(hit, PointerEventData{p, _pressPosition, hit});
}

}  // namespace engine
