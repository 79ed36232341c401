// The session's record of boardings, deaths and rams.
#include "app/ContactTrace.h"

#include <fmt/format.h>

#include "player/PlayerController.h"

namespace app {

// Subscribes to the player's static events and turns them into event strings, stored records and
// counts. A crash only notes its cause; the death that follows takes it up. The keep flags are
// read as each event arrives, so they can be set after construction. The handlers hold `this`, and
// `events` must outlive the object.
ContactTrace::ContactTrace(std::vector<std::string>& events, std::function<int()> run,
                           std::function<double()> now)
    : _events(events), _run(std::move(run)), _now(std::move(now)) {
    _crashed = PlayerController::Crashed.Subscribe(
        [this](std::string_view cause) { _pendingCause = cause; });
    _died = PlayerController::PlayerDied.Subscribe([this] {
        // Taken and then cleared, so a later death with no crash before it reads "edge" rather
        // than the previous cause.
        const std::string cause = _pendingCause.empty() ? "edge" : _pendingCause;
        _pendingCause.clear();
        if (keepLists) _deaths.push_back({_run(), cause, _now()});
        if (keepEvents) _events.push_back(fmt::format("died:{}", cause));
    });
    _boarded = PlayerController::Boarded.Subscribe([this](std::string_view kind, float limit) {
        if (keepLists) {
            _boardings.push_back({_run(), std::string(kind), limit});
        }
        if (keepEvents) _events.push_back(fmt::format("board:{}", kind));
    });
    _unboarded = PlayerController::Unboarded.Subscribe([this] {
        if (keepEvents) _events.emplace_back("unboard");
    });
    _rammed = PlayerController::Rammed.Subscribe([this](bool obstacle) {
        // Counted outside the flags, so the totals hold even when no event is kept.
        ++(obstacle ? _obstacleRams : _zombieRams);
        if (keepEvents) _events.emplace_back(obstacle ? "ram:obstacle" : "ram:zombie");
    });
}

void ContactTrace::AddToSummary(nlohmann::json& summary) const {
    // Explicit arrays, so a session without boardings or deaths gives [] rather than null.
    nlohmann::json boardings = nlohmann::json::array();
    for (const Boarding& b : _boardings)
        boardings.push_back({{"run", b.run}, {"kind", b.kind}, {"limit", b.limit}});
    nlohmann::json deaths = nlohmann::json::array();
    for (const Death& d : _deaths)
        deaths.push_back({{"run", d.run}, {"cause", d.cause}, {"t", d.t}});
    summary["boardings"] = std::move(boardings);
    summary["deaths"] = std::move(deaths);
    summary["rams"] = {{"zombie", _zombieRams}, {"obstacle", _obstacleRams}};
}

}  // namespace app
