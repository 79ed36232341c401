// The session's record of boardings, deaths and rams.
#include "app/ContactTrace.h"

#include <fmt/format.h>

#include "player/PlayerController.h"

namespace app {

ContactTrace::ContactTrace(std::vector<std::string>& events, std::function<int()> run,
                           std::function<double()> now)
    : _events(events), _run(std::move(run)), _now(std::move(now)) {
    _crashed =
        PlayerController::Crashed.Add([this](std::string_view cause) { _pendingCause = cause; });
    _died = PlayerController::PlayerDied.Add([this] {
        const std::string cause = _pendingCause.empty() ? "edge" : _pendingCause;
        _pendingCause.clear();
        _deaths.push_back({{"run", _run()}, {"cause", cause}, {"t", _now()}});
        _events.push_back(fmt::format("died:{}", cause));
    });
    _boarded = PlayerController::Boarded.Add([this](std::string_view kind, float limit) {
        _boardings.push_back({{"run", _run()}, {"kind", std::string(kind)}, {"limit", limit}});
        _events.push_back(fmt::format("board:{}", kind));
    });
    _unboarded = PlayerController::Unboarded.Add([this] { _events.emplace_back("unboard"); });
    _rammed = PlayerController::Rammed.Add([this](bool obstacle) {
        ++(obstacle ? _obstacleRams : _zombieRams);
        _events.emplace_back(obstacle ? "ram:obstacle" : "ram:zombie");
    });
}

ContactTrace::~ContactTrace() {
    PlayerController::Crashed.Remove(_crashed);
    PlayerController::PlayerDied.Remove(_died);
    PlayerController::Boarded.Remove(_boarded);
    PlayerController::Unboarded.Remove(_unboarded);
    PlayerController::Rammed.Remove(_rammed);
}

void ContactTrace::AddToSummary(nlohmann::json& summary) const {
    summary["boardings"] = _boardings;
    summary["deaths"] = _deaths;
    summary["rams"] = {{"zombie", _zombieRams}, {"obstacle", _obstacleRams}};
}

}  // namespace app
