// A short message over the screen that goes by itself after a few seconds.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ProgramStatic.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class Toast : public engine::ComponentOf<Toast> {
  public:
    static constexpr float SHOWN_SECONDS = 3.5f;

    // --- set in the scene
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> message;

    // Shows `text` on the scene's toast, in place of one already up; nothing without a toast.
    static void Show(const std::string& text);
    bool IsShown() const;
    const std::string& LastMessage() const { return _last; }

    static Toast* Instance() { return _instance; }
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::ProgramStatic<Toast*> _instance;
    std::string _last;
};
