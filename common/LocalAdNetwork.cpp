// The desktop's ad network.
#include "common/LocalAdNetwork.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Check.h"
#include "engine/Log.h"

namespace ads {

// Simulates ad loading with a timer and hands the showing of ads to a presenter. A load request
// marks the ad's slot as loading with a ready time, and BeginFrame turns it into a loaded one.
// Showing uses up the loaded ad and gives it to the presenter, whose callback ends in CloseShown.
// Opening, reward and close events are queued in _pending and raised by a later BeginFrame, never
// inside the call that caused them. One ad at a time can be showing, tracked by _showing.
class LocalAdNetwork::Interstitial final : public InterstitialAd {
  public:
    Interstitial(LocalAdNetwork& network, std::string_view unit) : _network(network) {
        slot.unit = std::string(unit);
    }
    ~Interstitial() override { _network.Forget(this); }

    void LoadAd(const AdRequest& /*request*/) override {
        _network.RequestLoad(slot, "interstitial");
    }
    bool IsLoaded() const override { return slot.loaded; }
    void Show() override { _network.ShowInterstitial(*this); }
    // Clears only the load state: the object stays registered, and events already queued for it
    // are still raised.
    void Destroy() override {
        _network.Note("destroy interstitial " + slot.unit);
        slot.loading = false;
        slot.loaded = false;
    }

    Slot slot;

  private:
    LocalAdNetwork& _network;
};

class LocalAdNetwork::Video final : public RewardBasedVideoAd {
  public:
    explicit Video(LocalAdNetwork& network) : _network(network) {}

    void LoadAd(const AdRequest& /*request*/, std::string_view adUnitId) override {
        slot.unit = std::string(adUnitId);
        _network.RequestLoad(slot, "rewarded video");
    }
    bool IsLoaded() const override { return slot.loaded; }
    void Show() override { _network.ShowVideo(); }

    Slot slot;

  private:
    LocalAdNetwork& _network;
};

LocalAdNetwork::LocalAdNetwork() : _video(std::make_unique<Video>(*this)) {}

LocalAdNetwork::~LocalAdNetwork() {
    // Interstitials their owners still hold must not call back into a network that is gone.
    UA_CHECK(_interstitials.empty(), "destroy every interstitial before the ad network");
}

void LocalAdNetwork::SetPresenter(AdPresenter* presenter) {
    if (presenter == _presenter) return;
    // The old presenter may never report back, so the ad is closed here as unwatched; otherwise
    // _showing would stay set and block later shows.
    if (_showing != nullptr) CloseShown(false);
    _presenter = presenter;
}

void LocalAdNetwork::Initialize(std::string_view applicationId) {
    _initialized = true;
    _applicationId = std::string(applicationId);
    Note("initialize " + _applicationId);
}

std::unique_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(std::string_view adUnitId) {
    auto ad = std::make_unique<Interstitial>(*this, adUnitId);
    // The caller owns the ad; this list keeps a bare pointer, which the ad's destructor removes
    // through Forget.
    _interstitials.push_back(ad.get());
    Note(fmt::format("create interstitial {}", adUnitId));
    return ad;
}

RewardBasedVideoAd& LocalAdNetwork::RewardBasedVideo() {
    return *_video;
}

void LocalAdNetwork::RequestLoad(Slot& slot, std::string_view what) {
    Note(fmt::format("load {} {}", what, slot.unit));
    if (!_initialized) {
        engine::Debug::Log(
            fmt::format("ADS: the network is not initialised; the {} is not loaded", what));
        return;
    }
    if (slot.loaded) return;
    // A repeated request while still loading also gets here, and OnLoadRequested then restarts the
    // wait from the current time.
    slot.loading = true;
    OnLoadRequested(slot);
}

void LocalAdNetwork::OnLoadRequested(Slot& slot) {
    if (failLoads) {
        engine::Debug::Log(fmt::format("ADS: no ad for {}: failing loads is set", slot.unit));
        slot.loading = false;
        return;
    }
    slot.readyAt = Now() + loadSeconds;
}

double LocalAdNetwork::Now() const {
    return engine::Engine::Current().unscaledTime();
}

template <typename F>
void LocalAdNetwork::ForEachSlot(F&& visit) {
    visit(_video->slot);
    for (Interstitial* ad : _interstitials) visit(ad->slot);
}

// Finishes pending loads without waiting for readyAt; slots with no load under way stay as they
// are.
void LocalAdNetwork::CompleteLoadsNow() {
    ForEachSlot([](Slot& slot) {
        if (!slot.loading) return;
        slot.loading = false;
        slot.loaded = true;
    });
}

void LocalAdNetwork::ShowInterstitial(Interstitial& ad) {
    Note("show interstitial " + ad.slot.unit);
    if (!ad.slot.loaded || _showing != nullptr) return;
    ad.slot.loaded = false;
    _showing = &ad;
    // Queued before anything can close the ad, so Opening precedes Closed even when there is no
    // presenter.
    _pending.push_back({&ad, Kind::Opening});
    // Ticket for this showing. If it is 5, CloseShown raises the counter to 6, so a second or late
    // callback still holding 5 is ignored.
    const uint64_t presentation = ++_presentation;
    if (_presenter == nullptr) {
        engine::Debug::LogWarning("ADS: no ad screen in the scene; the interstitial closes unseen");
        CloseShown(false);
        return;
    }
    _presenter->PresentInterstitial([this, presentation] {
        if (presentation == _presentation) CloseShown(false);
    });
}

void LocalAdNetwork::ShowVideo() {
    Note("show rewarded video " + _video->slot.unit);
    if (!_video->slot.loaded || _showing != nullptr) return;
    _video->slot.loaded = false;
    _showing = _video.get();
    const uint64_t presentation = ++_presentation;
    if (_presenter == nullptr) {
        engine::Debug::LogWarning("ADS: no ad screen in the scene; the video closes unseen");
        CloseShown(false);
        return;
    }
    _presenter->PresentRewardedVideo([this, presentation](bool watchedToEnd) {
        if (presentation == _presentation) CloseShown(watchedToEnd);
    });
}

void LocalAdNetwork::CloseShown(bool watchedToEnd) {
    if (_showing == nullptr) return;
    ++_presentation;
    if (_showing == _video.get()) {
        // The reward goes in ahead of the close event because BeginFrame raises the queue in
        // order.
        if (watchedToEnd) _pending.push_back({nullptr, Kind::Rewarded});
        _pending.push_back({nullptr, Kind::VideoClosed});
    } else {
        // _showing is an untyped pointer, set only from the video or an interstitial; the video
        // was ruled out above, so this cast restores the original type.
        auto* ad = static_cast<Interstitial*>(const_cast<void*>(_showing));
        _pending.push_back({ad, Kind::Closed});
    }
    _showing = nullptr;
}

void LocalAdNetwork::Forget(Interstitial* ad) {
    _interstitials.erase(std::remove(_interstitials.begin(), _interstitials.end(), ad),
                         _interstitials.end());
    // Queued events for the dying ad are dropped, since raising them would use a dead object.
    std::erase_if(_pending, [ad](const Pending& p) { return p.interstitial == ad; });
    if (_showing == ad) {
        _showing = nullptr;
        ++_presentation;
    }
}

void LocalAdNetwork::BeginFrame() {
    const double now = Now();
    ForEachSlot([now](Slot& slot) {
        // The small tolerance absorbs rounding: with readyAt at 2.0, a clock reading of
        // 1.9999999999 already counts as ready.
        if (slot.loading && now + 1e-9 >= slot.readyAt) {
            slot.loading = false;
            slot.loaded = true;
        }
    });
    // Handlers may show, load or destroy ads; what they cause waits for the next frame.
    _raising.clear();
    // After the swap _pending is empty, so events queued by handlers collect there while this
    // batch is raised.
    _raising.swap(_pending);
    const std::vector<Pending>& due = _raising;
    for (size_t i = 0; i < due.size(); ++i) {
        const Pending p = due[i];
        // Forget cleans _pending but not this batch, so the pointer is looked up among the live
        // ads before it is used.
        if (p.interstitial != nullptr && std::find(_interstitials.begin(), _interstitials.end(),
                                                   p.interstitial) == _interstitials.end()) {
            continue;  // destroyed by an earlier handler of this frame
        }
        switch (p.kind) {
            case Kind::Opening:
                p.interstitial->OnAdOpening.Raise();
                break;
            case Kind::Closed:
                p.interstitial->OnAdClosed.Raise();
                break;
            case Kind::Rewarded:
                _video->OnAdRewarded.Raise(AdReward{REWARD_TYPE, REWARD_AMOUNT});
                break;
            case Kind::VideoClosed:
                _video->OnAdClosed.Raise();
                break;
        }
    }
}

}  // namespace ads
