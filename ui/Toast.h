// A short message over the screen that goes by itself after a few seconds.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ProgramStatic.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class Toast : public engine::ComponentOf<Toast> {
  public:
    static constexpr float SHOWN_SECONDS = 3.5f;
    // Canvas units the box keeps from the sides of the screen when a message is wide.
    static constexpr float SCREEN_MARGIN = 30.0f;

    // --- set in the scene
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> message;
    // The box behind the message, which stretches over it: the box grows to hold each of the
    // message's lines unbroken, and never shrinks below its size in the scene. The message's
    // text is laid out without wrapping, so its lines break only where the message breaks them.
    engine::Ref<engine::RectTransform> bubble;

    // Shows `text` on the scene's toast, in place of one already up; nothing without a toast.
    static void Show(const std::string& text);
    bool IsShown() const;
    const std::string& LastMessage() const { return _last; }

    static Toast* Instance() { return _instance; }
    void Awake() override;
    void OnDestroy() override;

  private:
    // Sizes the box for the message, and makes the text smaller only when its widest line would
    // not fit on the screen even in the widest box.
    void FitBubble();

    static inline engine::ProgramStatic<Toast*> _instance;
    std::string _last;
    engine::Vector2 _sceneBubbleSize{0.0f};
    float _sceneFontSize = 0.0f;
    bool _sceneSizeKept = false;
};
