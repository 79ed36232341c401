// A copy of another text that follows it: a drop shadow, or the same value shown elsewhere.
#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}  // namespace engine

// Sits on a child of the source's object with its own Text; each frame, after the game has
// written the source, it takes the source's string and type settings. The copy's colour and
// place are its own, so one copy offset in a dark colour and one in place make a shadowed text.
class TextShadow : public engine::ComponentOf<TextShadow> {
  public:
    engine::Ref<engine::Text> source;
    // Off: only the string is taken, so a copy elsewhere on the screen keeps its own type.
    bool followStyle = true;

    void Awake() override;
    void LateUpdate() override;

  private:
    void Follow();
};
