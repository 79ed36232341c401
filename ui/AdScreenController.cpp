// The ad network's screen on a desktop.
#include "ui/AdScreenController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "common/LocalAdNetwork.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Character.h"
#include "ui/HumanManager.h"
#include "ui/SoundManager.h"

namespace {

// Puts a full-screen interstitial or rewarded clip over the game and reports its end through a
// callback. Awake registers the controller with the local ad network; a Present call then stores
// the callback, fills in the text and enters Begin, which stops game time. From there Update
// advances _elapsed, and the buttons, countdowns and animation are all computed from that one
// value. Closing, skipping or reaching the clip's end calls End first and the callback second, so
// the callback finds the game's time already restored.
ads::LocalAdNetwork* LocalNetwork() {
    return dynamic_cast<ads::LocalAdNetwork*>(engine::Engine::Current().Service<ads::AdNetwork>());
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void SetText(engine::Text* text, std::string value) {
    if (text != nullptr) text->text = std::move(value);
}

// The activeSelf check matters because the animation methods ask for the same state frame after
// frame.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

// The first runner the player has not unlocked; null when every one is theirs.
const Character* RunnerNotOwned() {
    const HumanManager* humans = HumanManager::Instance;
    if (humans == nullptr) return nullptr;
    for (const engine::GameObject* human : humans->humans) {
        // Empty slots and objects without a Character are passed over.
        const Character* character = human ? human->GetComponent<Character>() : nullptr;
        if (character != nullptr && !character->IsUnlocked()) return character;
    }
    return nullptr;
}

}  // namespace

void AdScreenController::Awake() {
    // The cast gives null when another kind of ad network is in use, and then nothing is
    // registered.
    if (ads::LocalAdNetwork* network = LocalNetwork()) network->SetPresenter(this);
}

void AdScreenController::OnDestroy() {
    if (IsShowing()) End();
    ads::LocalAdNetwork* network = LocalNetwork();
    // Unregisters only itself, so a presenter that has since taken its place stays registered.
    if (network != nullptr && network->presenter() == this) network->SetPresenter(nullptr);
}

void AdScreenController::PresentInterstitial(std::function<void()> closed) {
    _interstitialDone = std::move(closed);
    FillInterstitialCard();
    Begin(Showing::Interstitial);
}

void AdScreenController::PresentRewardedVideo(std::function<void(bool watchedToEnd)> closed) {
    _videoDone = std::move(closed);
    const Character* runner = RunnerNotOwned();
    SetText(videoTitle,
            runner ? fmt::format("{}'S CITY", Upper(runner->characterName)) : "THE NIGHT CITY");
    Begin(Showing::Video);
}

void AdScreenController::Begin(Showing what) {
    _showing = what;
    _elapsed = 0.0f;
    engine::Engine& engine = engine::Engine::Current();
    // Must be read before time is stopped below; otherwise End would always leave the game
    // standing still.
    _timeWasStopped = engine.timeStopped();
    engine.SetTimeStopped(true);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->DuckMusic(true);
    SetActive(screen, true);
    SetActive(interstitialCard, what == Showing::Interstitial);
    SetActive(videoCard, what == Showing::Video);
    SetActive(closeBtn, false);
    SetActive(skipBtn, false);
    // Sets countdowns and positions at once, so the ad does not appear with those of the previous
    // one.
    Update();
}

void AdScreenController::End() {
    _showing = Showing::None;
    SetActive(screen, false);
    engine::Engine::Current().SetTimeStopped(_timeWasStopped);
    // The same flag decides the music: if time was already stopped when the ad came, the music
    // stays ducked.
    if (SoundManager* sounds = SoundManager::Instance()) sounds->DuckMusic(_timeWasStopped);
}

void AdScreenController::Close() {
    if (_showing != Showing::Interstitial || _elapsed < closeAfter) return;
    End();
    // The member is emptied before the call, so the callback runs once and may itself present
    // another ad without its new callback being wiped.
    if (auto done = std::exchange(_interstitialDone, nullptr)) done();
}

void AdScreenController::Skip() {
    if (_showing != Showing::Video || _elapsed < skipAfter) return;
    End();
    if (auto done = std::exchange(_videoDone, nullptr)) done(false);
}

void AdScreenController::OnBackKey() {
    if (_showing == Showing::Interstitial) Close();
    // If Close has just run a callback that started a clip, this test is true as well, but Skip
    // refuses because _elapsed has started again from zero.
    if (_showing == Showing::Video) Skip();
}

void AdScreenController::Update() {
    if (_showing == Showing::None) return;
    // Unscaled time is needed since Begin has stopped game time.
    _elapsed += engine::Time::unscaledDeltaTime();
    if (_showing == Showing::Interstitial) {
        AnimateInterstitial();
        return;
    }
    // Checked before animating, so AnimateVideo always has some time left to count down.
    if (_elapsed >= videoSeconds) {
        End();
        if (auto done = std::exchange(_videoDone, nullptr)) done(true);
        return;
    }
    AnimateVideo();
}

void AdScreenController::FillInterstitialCard() {
    if (const Character* runner = RunnerNotOwned()) {
        SetText(interstitialKicker, "NEW RUNNER");
        SetText(interstitialHeadline, Upper(runner->characterName));
        SetText(interstitialBody,
                fmt::format("Run the avenue as {} for {} coins.\nFind them under RUNNERS.",
                            runner->characterName, runner->price));
    } else {
        SetText(interstitialKicker, "UNDEAD AVENUE");
        SetText(interstitialHeadline, "EVERY RUNNER IS YOURS");
        SetText(interstitialBody, "Thanks for running with us.\nNow beat your best!");
    }
}

void AdScreenController::AnimateInterstitial() {
    // The countdown rounds up: with closeAfter at 3, 0.4 s in shows "Close in 3" and 2.1 s in
    // shows "Close in 1". At exactly 3 s the button takes its place.
    const bool closable = _elapsed >= closeAfter;
    SetActive(closeBtn, closable);
    if (closeCountdown != nullptr) {
        closeCountdown->gameObject()->SetActive(!closable);
        closeCountdown->text =
            fmt::format("Close in {}", static_cast<int>(std::ceil(closeAfter - _elapsed)));
    }
    // The runner bobs on the card, a step a third of a second.
    if (interstitialFigure != nullptr) {
        // The angle gains about 3π a second, so a full swing between 24 and -24 takes two thirds
        // of a second.
        interstitialFigure->anchoredPosition.y = 24.0f * std::sin(_elapsed * 3.0f * 6.2832f / 2.0f);
    }
}

void AdScreenController::AnimateVideo() {
    const float left = videoSeconds - _elapsed;
    SetText(videoCountdown, fmt::format("Reward in {}", static_cast<int>(std::ceil(left))));
    const bool skippable = _elapsed >= skipAfter;
    SetActive(skipBtn, skippable);
    if (skipCountdown != nullptr) {
        skipCountdown->gameObject()->SetActive(!skippable);
        skipCountdown->text =
            fmt::format("Skip in {}", static_cast<int>(std::ceil(skipAfter - _elapsed)));
    }
    const float share = std::clamp(_elapsed / videoSeconds, 0.0f, 1.0f);
    // The bar grows by moving its right anchor: 3 s into a 12 s clip puts it at 0.25.
    if (videoProgress != nullptr) videoProgress->anchorMax.x = share;
    // A runner crosses the street ahead of a zombie, again every four seconds, while the street
    // scrolls under them and the sky darkens into night.
    const float lap = std::fmod(_elapsed, 4.0f) / 4.0f;
    if (videoRunner != nullptr) {
        // One second in, lap is 0.25 and the runner is at -220. The zombie covers the same
        // distance from 180 further back, so the gap never changes.
        videoRunner->anchoredPosition.x = -440.0f + 880.0f * lap;
        videoRunner->anchoredPosition.y = 10.0f * std::abs(std::sin(_elapsed * 9.0f));
    }
    if (videoZombie != nullptr) {
        videoZombie->anchoredPosition.x = -620.0f + 880.0f * lap;
        videoZombie->anchoredPosition.y = 6.0f * std::abs(std::sin(_elapsed * 5.0f));
    }
    // The offset wraps every 120 units, or 0.4 s, so the jump back stays unseen only if the
    // street's pattern repeats at that width.
    if (videoStreet != nullptr)
        videoStreet->anchoredPosition.x = -std::fmod(_elapsed * 300.0f, 120.0f);
    if (videoSky != nullptr) {
        const float dusk = share;
        videoSky->color = {0.42f - 0.32f * dusk, 0.30f - 0.22f * dusk, 0.52f - 0.30f * dusk, 1.0f};
    }
}
