// The desktop ad network's screen: the game-over interstitial card and the rewarded video clip.
#pragma once

#include <functional>
#include <string>

#include "common/AdNetwork.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// Sits on the screens' root and shows itself over everything when the ad network asks. While
// an ad is up the game beneath stands still and its music is ducked; both come back as they
// were when the ad goes. The card and the clip run on frame time, since game time stands still.
class AdScreenController : public engine::ComponentOf<AdScreenController>, public ads::AdPresenter {
  public:
    // --- set in the scene (content/UiLayout)
    engine::GameObject* screen = nullptr;
    engine::GameObject* interstitialCard = nullptr;
    engine::Text* interstitialKicker = nullptr;
    engine::Text* interstitialHeadline = nullptr;
    engine::Text* interstitialBody = nullptr;
    engine::Text* closeCountdown = nullptr;
    engine::GameObject* closeBtn = nullptr;
    engine::RectTransform* interstitialFigure = nullptr;
    engine::GameObject* videoCard = nullptr;
    engine::Text* videoTitle = nullptr;
    engine::Text* videoCountdown = nullptr;
    engine::Text* skipCountdown = nullptr;
    engine::GameObject* skipBtn = nullptr;
    engine::RectTransform* videoProgress = nullptr;
    engine::RectTransform* videoRunner = nullptr;
    engine::RectTransform* videoZombie = nullptr;
    engine::RectTransform* videoStreet = nullptr;
    engine::Image* videoSky = nullptr;

    // The close button comes this long after the card; the skip button this long into the clip.
    float closeAfter = 3.0f;
    float skipAfter = 5.0f;
    float videoSeconds = 12.0f;

    bool IsShowing() const { return _showing != Showing::None; }
    bool IsInterstitialShown() const { return _showing == Showing::Interstitial; }
    bool IsVideoShown() const { return _showing == Showing::Video; }
    // Frame time since the ad came up.
    float ShownSeconds() const { return _elapsed; }

    // The card's close button; nothing before it shows.
    void Close();
    // The clip's skip button: the clip ends unwatched; nothing before the button shows.
    void Skip();
    // The back key while an ad is up: it closes or skips once its button shows.
    void OnBackKey();

    void PresentInterstitial(std::function<void()> closed) override;
    void PresentRewardedVideo(std::function<void(bool watchedToEnd)> closed) override;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    enum class Showing { None, Interstitial, Video };

    void Begin(Showing what);
    // Takes the ad down and gives the game its time and music back.
    void End();
    void FillInterstitialCard();
    void AnimateInterstitial();
    void AnimateVideo();

    Showing _showing = Showing::None;
    float _elapsed = 0.0f;
    bool _timeWasStopped = false;
    std::function<void()> _interstitialDone;
    std::function<void(bool)> _videoDone;
};
