// Draws every canvas into the frame's UI list and routes the pointer to the topmost UI element
// under it.
#pragma once

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class UiComponent;

class UiSystem : public EngineSystem {
  public:
    explicit UiSystem(World& world) : _world(&world) {}

    // The frame whose `ui` list Render() refills; the app owns it. None: Render() does nothing.
    void SetRenderFrame(RenderFrame* frame) { _frame = frame; }
    // The screen the pointer is measured on, in pixels; BuildDrawList also sets it.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }

    void Render() override;

    // Appends every active canvas's items, canvases by sort order (then hierarchy order), and
    // inside a canvas parents before children and later siblings over earlier ones.
    void BuildDrawList(UiDrawList& out, int screenWidth, int screenHeight);

    // Pointer input in screen pixels, y from the top. PointerDown is true when a raycast target
    // was under the pointer (the UI took the press); the press goes to the nearest press handler
    // above the hit (a button), which clicks when the release is over the same handler.
    bool PointerDown(float x, float y);
    bool PointerUp(float x, float y);
    void PointerMove(float x, float y);
    bool pointerHeld() const { return _pointerHeld; }

    // The topmost raycast target's object under the pixel, or none.
    GameObject* Raycast(float x, float y);

    // A button a press could reach now, where it is on the screen, and the pixels per unit of
    // its own layout (canvas scale times local scales).
    struct PressableButton {
        Button* button;
        UiRect rect;
        float pixelScale;
    };
    // The interactable buttons on the screen that the pointer would press at their centre, in
    // draw order: the buttons of whatever screen or panel is on top, since a panel's backdrop
    // takes the pointer over what lies beneath it.
    std::vector<PressableButton> PressableButtons();

    // Drawn over one screen (the focus ring over its button's): the overlay appends its items
    // and names the object they go with, and they are drawn over that object's canvas, under the
    // canvases sorted above it (a toast); an object on no canvas, or none, puts them over every
    // canvas. None by default.
    using Overlay = std::function<const GameObject*(UiDrawList&)>;
    void SetOverlay(Overlay overlay) { _overlay = std::move(overlay); }

  private:
    struct DrawEntry {
        Graphic* graphic;
        UiRect rect;
        float pixelScale;
        float alpha;
        bool raycast;
    };

    // What one canvas needs to turn its units into this screen's pixels.
    struct CanvasPixels {
        const Canvas* canvas;
        float scale;
        float screenHeight;
    };

    // Lays out every canvas; with `trackObjects`, also lists the live UI objects for pointer calls.
    void Collect(bool trackObjects);
    struct ButtonEntry {
        Button* button;
        Graphic* ownGraphic;  // the first graphic on the button's object, its default target
        bool groupsAllow;
        UiRect rect;  // the button object's rect in pixels
        float pixelScale;
    };

    void Visit(GameObject& object, const RectPlacement& parent, const CanvasPixels& pixels,
               float alpha, bool raycast, bool interactable);
    // The component as a UI component, or none; remembers the answer per dynamic type, as a
    // dynamic cast costs more than the whole rest of the layout.
    UiComponent* AsUi(Component* component);
    GameObject* HitTest(const Vector2& pixel) const;
    GameObject* PressHandlerObject(GameObject* hit) const;
    void UpdateHover(GameObject* hit, const PointerEventData& data);
    bool Alive(const GameObject* object) const {
        return std::binary_search(_visited.begin(), _visited.end(), object);
    }

    World* _world;
    RenderFrame* _frame = nullptr;
    int _screenWidth = 1080;
    int _screenHeight = 1920;

    // The layout of the last collection: graphics in draw order, and every live UI object.
    std::vector<DrawEntry> _entries;
    std::vector<ButtonEntry> _buttons;
    std::vector<std::pair<const std::type_info*, bool>> _uiTypes;
    std::vector<const GameObject*> _visited;  // sorted
    bool _trackObjects = false;
    std::unordered_map<const Graphic*, Vector4> _tints;
    std::vector<Canvas*> _canvases;
    // Each canvas with its place in the hierarchy, for ordering; kept, paths and all, between
    // frames so that ordering them allocates nothing.
    struct KeyedCanvas {
        Canvas* canvas = nullptr;
        std::vector<int> path;
    };
    std::vector<KeyedCanvas> _keyed;
    Overlay _overlay;
    // Where each canvas of _canvases ends: in _entries after a collection, and in the draw list
    // after BuildDrawList.
    std::vector<size_t> _canvasEntryEnds;
    std::vector<size_t> _canvasItemEnds;

    // Pointer state kept between calls; checked against the live objects before each use, as
    // the objects may have been destroyed since.
    std::vector<GameObject*> _hovered;  // the hit object and its parents
    GameObject* _pressed = nullptr;
    Vector2 _pressPosition{0.0f};
    bool _pointerHeld = false;
    bool _pressTaken = false;
};

}  // namespace engine
