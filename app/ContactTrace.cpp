// The session's record of boardings, deaths and rams.
#include "app/ContactTrace.h"

#include <fmt/format.h>

#include "player/PlayerController.h"

namespace app {

ContactTrace::ContactTrace(std::vector<std::string>& events, std::function<int()> run,
                           std::function<double()> now)
    : _events(events), _run(std::move(run)), _now(std::move(now)) {
    _crashed = PlayerController::Crashed.Subscribe(
        [this](std::string_view cause) { _pendingCause = cause; });
    _died = PlayerController::PlayerDied.Subscribe([this] {
        const std::string cause = _pendingCause.empty() ? "edge" : _pendingCause;
        _pendingCause.clear();
        if (keepLists) _deaths.push_back({{"run", _run()}, {"cause", cause}, {"t", _now()}});
        if (keepEvents) _events.push_back(fmt::format("died:{}", cause));
    });
    _boarded = PlayerController::Boarded.Subscribe([this](std::string_view kind, float limit) {
        if (keepLists) {
            _boardings.push_back({{"run", _run()}, {"kind", std::string(kind)}, {"limit", limit}});
        }
        if (keepEvents) _events.push_back(fmt::format("board:{}", kind));
    });
    _unboarded = PlayerController::Unboarded.Subscribe([this] {
        if (keepEvents) _events.emplace_back("unboard");
    });
    _rammed = PlayerController::Rammed.Subscribe([this](bool obstacle) {
        ++(obstacle ? _obstacleRams : _zombieRams);
        if (keepEvents) _events.emplace_back(obstacle ? "ram:obstacle" : "ram:zombie");
    });
}

void ContactTrace::AddToSummary(nlohmann::json& summary) const {
    summary["boardings"] = _boardings;
    summary["deaths"] = _deaths;
    summary["rams"] = {{"zombie", _zombieRams}, {"obstacle", _obstacleRams}};
}

}  // namespace app
