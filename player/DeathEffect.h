// The hit a player sees at the moment of death: a burst of debris where the run ended and the
// runner knocked over backwards.
#pragma once

#include <vector>

#include "common/GameTypes.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

class PlayerController;

// Sits on an object of its own whose children are the debris pieces, hidden until a death. It
// only reads the player and moves its own pieces and the figure's pose: nothing the rules read
// (no collider, no body, no random draw of the engine's), so a run dies at the same moment, with
// the same state and score, with or without it. The pieces stay up past the game-over card's
// arrival, so the card's picture of the run shows them.
class DeathEffect : public engine::ComponentOf<DeathEffect> {
  public:
    engine::Ref<PlayerController> player;
    // Seconds the pieces fly and lie before they are gone; they shrink away over the last part.
    float lifetime = 2.2f;
    float shrinkSeconds = 0.7f;
    // Launch speeds of the pieces, units per second, and the pull that brings them down.
    float spreadSpeed = 7.5f;
    float riseSpeed = 9.0f;
    float gravity = 20.0f;
    // The runner falls backwards this far over this time, and slides back this far.
    float knockDegrees = 80.0f;
    float knockSeconds = 0.25f;
    float knockDistance = 0.8f;

    // The colours of a burst: what hit the player tints the debris.
    static std::vector<engine::Vector4> Colors(DeathCause cause);

    // Whether a burst is in the air or on the ground.
    bool Playing() const { return _age >= 0.0f; }
    // Seconds since the death; negative before one.
    float Age() const { return _age; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Piece {
        engine::Vector3 velocity{0.0f};
        engine::Vector3 spinAxis{0.0f, 1.0f, 0.0f};
        float spin = 0.0f;
        float size = 0.3f;
        bool landed = false;
    };

    void Burst();
    // Where the burst goes: where the player died, or the nearest point on the screen when it
    // died off it.
    engine::Vector3 BurstPoint() const;
    void MovePieces(float dt);
    void KnockBack();

    float _age = -1.0f;
    std::vector<Piece> _pieces;
    engine::Vector3 _figureStart{0.0f};
    engine::Quaternion _figureTurn{1.0f, 0.0f, 0.0f, 0.0f};
    bool _knocked = false;
    engine::Subscription _died;
};
