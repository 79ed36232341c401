// Menus without a pointer: a focus ring over the buttons of the screen on top, moved by keys and
// pressed by Enter or Space.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/input/InputEvents.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class Button;

// The buttons it moves over are the ones a pointer could press now (UiSystem::PressableButtons),
// so whichever screen, panel or dialog is on top is found by its backdrop, with no list of screens.
// Tab and Shift-Tab go through them in reading order (rows top to bottom, each left to right) and
// wrap; an arrow goes to the nearest button in its direction and stops at the last one.
//
// When the screen changes under the ring (a panel opens over it), the ring moves to that screen's
// button marked focusFirst, else its first, and keeps to that choice as the screen fills in until
// a key moves it; when the panel closes, the ring returns to the button a key had put it on.
// Buttons are compared by address only among the live ones the layout lists, never followed, so a
// button freed since is simply not found; Reset forgets them all at a scene load.
class FocusNavigator {
  public:
    // Draws its ring over `ui`, which must outlive it.
    explicit FocusNavigator(UiSystem& ui);
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    // Off: no ring, and no key is taken (a run in play, where Space steers).
    void SetEnabled(bool enabled);
    bool enabled() const { return _enabled; }

    // One key as the input system applies it. True when the key moved the ring or pressed the
    // focused button; false when there was nothing to focus or the key is not a menu key.
    bool OnKey(KeyCode key);

    // The focused button, after fitting the focus to the screen on top now; none when off or
    // when nothing can be pressed.
    Button* Focused();
    void Reset();

    // The ring: this far outside the button and this wide, in the button's own units, so it
    // grows and shrinks with the button.
    Vector4 ringColor{1.0f, 0.86f, 0.3f, 1.0f};
    float ringGap = 10.0f;
    float ringWidth = 9.0f;

  private:
    // Keeps the focus on a pressable button; returns its index in `now`, or -1.
    int Fit(const std::vector<UiSystem::PressableButton>& now);
    // The ring around the focused button; returns the button's object, none when there is no ring.
    const GameObject* DrawRing(UiDrawList& out);

    UiSystem* _ui;
    bool _enabled = true;
    Button* _focused = nullptr;
    // The ring is where the navigator put it, not where a key moved it.
    bool _placedByDefault = false;
    // Buttons the ring left when a panel covered them, the latest last.
    std::vector<Button*> _covered;
};

}  // namespace engine
