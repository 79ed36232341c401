// The reward panel's animation: shake, swell, count-up, coins, congratulation.
#include "ui/RewardUIController.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "ui/CoinManager.h"
#include "ui/SoundManager.h"

namespace {

// Plays the reward as one coroutine: the box shakes, swells and vanishes, the number counts up,
// the coins are paid, and the congratulation shows. isRewarding guards the whole sequence, turning
// away further Reward calls and keeping Close from hiding the panel.
constexpr double SHAKE_SECONDS = 2.0;
constexpr float SHAKE_STEP_SECONDS = 0.07f;
constexpr double SWELL_SECONDS = 0.15;
// The swell is paced for 0.2 s but cut at 0.15 s, so the box stops three quarters of the way.
constexpr double SWELL_PACE_SECONDS = 0.2;
constexpr float SWELL_SCALE = 20.0f;
constexpr float COUNT_STEP_SECONDS = 0.03f;
constexpr float BEFORE_CONGRATS_SECONDS = 0.2f;
constexpr float CONGRATS_SECONDS = 3.0f;

double Now() {
    return engine::Time::timeAsDouble();
}

SoundManager& Sounds() {
    SoundManager* sounds = SoundManager::Instance();
    UA_CHECK(sounds, "put a SoundManager in the scene before the reward panel plays");
    return *sounds;
}

}  // namespace

void RewardUIController::Reward(int rewardValue) {
    if (isRewarding) return;
    StartRoutine(CRPlayRewardAnim(rewardValue));
}

void RewardUIController::Close() {
    if (isRewarding) return;
    gameObject()->SetActive(false);
}

engine::Routine RewardUIController::CRPlayRewardAnim(int rewardValue) {
    UA_CHECK(animatedGiftBox && congratsText && sunburst && reward && rewardText,
             "set every part of the reward panel in the scene");
    // Set before the first wait and cleared after the last. The lines below restore the opening
    // look, since a finished play leaves the box hidden and the other three parts showing.
    isRewarding = true;
    congratsText->SetActive(false);
    reward->SetActive(false);
    sunburst->SetActive(false);
    animatedGiftBox->gameObject()->SetActive(true);

    double start = Now();
    // Each pass picks a fresh tilt and a separate scale per axis; at 0.07 s a step that makes
    // about 29 jolts in 2 s.
    while (Now() - start < SHAKE_SECONDS) {
        animatedGiftBox->SetLocalRotation(
            engine::Euler(0.0f, 0.0f, engine::Random::Range(-10.0f, 10.0f)));
        const float x = engine::Random::Range(0.9f, 1.3f);
        const float y = engine::Random::Range(0.9f, 1.3f);
        const float z = engine::Random::Range(0.9f, 1.3f);
        animatedGiftBox->SetLocalScale(engine::Vector3(x, y, z));
        co_await engine::Seconds{SHAKE_STEP_SECONDS};
    }

    start = Now();
    // The swell starts from whatever scale the last jolt left, so the box does not jump.
    const engine::Vector3 shaken = animatedGiftBox->localScale();
    const engine::Vector3 swollen(SWELL_SCALE);
    while (Now() - start < SWELL_SECONDS) {
        // From a scale of 1, t = 0.75 gives 1 + 0.75 * 19 = 15.25, so SWELL_SCALE is a target that
        // is not reached.
        const float t = static_cast<float>((Now() - start) / SWELL_PACE_SECONDS);
        animatedGiftBox->SetLocalScale(engine::Lerp(shaken, swollen, t));
        co_await engine::NextFrame{};
    }

    animatedGiftBox->gameObject()->SetActive(false);
    reward->SetActive(true);
    // The count's length grows with the reward: 10 coins take 10 ticks, about 0.3 s. For 0 the
    // loop is skipped.
    for (int i = 1; i <= rewardValue; ++i) {
        rewardText->text = std::to_string(i);
        Sounds().PlaySound(Sounds().tick, false, true, 1.0f);
        co_await engine::Seconds{COUNT_STEP_SECONDS};
    }

    UA_CHECK(CoinManager::Instance,
             "put a CoinManager in the scene: the reward is paid in its coins");
    // Paid once, as a whole, after the count; the numbers shown before it are only display.
    CoinManager::Instance->AddCoins(rewardValue);
    co_await engine::Seconds{BEFORE_CONGRATS_SECONDS};

    Sounds().PlaySound(Sounds().rewarded, true, true, 1.0f);
    congratsText->SetActive(true);
    sunburst->SetActive(true);
    // The animator is optional; without one the rest still plays.
    if (auto* animator = reward->GetComponent<engine::Animator>()) animator->SetTrigger("Reward");
    co_await engine::Seconds{CONGRATS_SECONDS};

    isRewarding = false;
}
