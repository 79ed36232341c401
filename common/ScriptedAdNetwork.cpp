// The ad network of tests.
#include "common/ScriptedAdNetwork.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace ads {

ScriptedAdNetwork::ScriptedAdNetwork() {
    LocalAdNetwork::SetPresenter(this);
}

void ScriptedAdNetwork::OnLoadRequested(Slot& slot) {
    // Done at the start of the next frame, or only when the test says so.
    slot.readyAt = loadsCompleteAtOnce ? Now() : std::numeric_limits<double>::infinity();
}

bool ScriptedAdNetwork::CloseInterstitial() {
    if (!_interstitialDone) return false;
    std::exchange(_interstitialDone, nullptr)();
    return true;
}

bool ScriptedAdNetwork::FinishVideo(bool watchedToEnd) {
    if (!_videoDone) return false;
    std::exchange(_videoDone, nullptr)(watchedToEnd);
    return true;
}

int ScriptedAdNetwork::CountCalls(const std::string& call) const {
    return static_cast<int>(std::count(_calls.begin(), _calls.end(), call));
}

void ScriptedAdNetwork::PresentInterstitial(std::function<void()> closed) {
    _interstitialDone = std::move(closed);
}

void ScriptedAdNetwork::PresentRewardedVideo(std::function<void(bool watchedToEnd)> closed) {
    _videoDone = std::move(closed);
}

}  // namespace ads
