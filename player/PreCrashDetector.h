// A trigger ahead of the vehicle that tells whoever listens that a wall or a wreck is about to be
// hit.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ProgramStatic.h"

namespace engine {
class Collider;
}

class PreCrashDetector : public engine::ComponentOf<PreCrashDetector> {
  public:
    // Nothing in the game listens yet; raised only when something does.
    static inline engine::ProgramStatic<engine::Event<>> PreCrashing;

    void OnTriggerEnter(engine::Collider& other) override;
};
