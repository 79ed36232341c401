// The reward panel: a shaking gift box that bursts into the coins of a rewarded video.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class RewardUIController : public engine::ComponentOf<RewardUIController> {
  public:
    // --- set in the scene
    engine::Ref<engine::Transform> animatedGiftBox;
    engine::Ref<engine::GameObject> congratsText;
    engine::Ref<engine::GameObject> sunburst;
    engine::Ref<engine::GameObject> reward;  // carries the "Reward" animation
    engine::Ref<engine::Text> rewardText;

    // The animation is running; the panel ignores new rewards and stays open meanwhile.
    bool isRewarding = false;

    // Plays the reward of `rewardValue` coins, which are granted during the animation. A
    // request while one plays is ignored, and its coins with it.
    void Reward(int rewardValue);
    // Hides the panel, unless the animation is still running.
    void Close();

  private:
    engine::Routine CRPlayRewardAnim(int rewardValue);
};
