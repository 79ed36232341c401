// The session's record of boardings, deaths and rams, for the trace's events and the summary.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace app {

// Listens to the player's read-only hooks while it lives. `run` and `now` give the current run
// (scene loads so far minus one) and the game time; `events` is the session's list of events
// since its last trace line.
class ContactTrace {
  public:
    ContactTrace(std::vector<std::string>& events, std::function<int()> run,
                 std::function<double()> now);
    ContactTrace(const ContactTrace&) = delete;
    ContactTrace& operator=(const ContactTrace&) = delete;

    // "boardings" ({"run", "kind", "limit"}), "deaths" ({"run", "cause", "t"}) and "rams"
    // ({"zombie": n, "obstacle": n}).
    void AddToSummary(nlohmann::json& summary) const;

    // False where no summary is printed (a window): the lists of boardings and deaths would
    // grow for as long as the game is played. The counts are kept either way.
    bool keepLists = true;
    // False where no trace is written: nobody would read the events, and formatting them would
    // allocate in the middle of play.
    bool keepEvents = true;

  private:
    std::vector<std::string>& _events;
    std::function<int()> _run;
    std::function<double()> _now;
    // Plain records rather than JSON, so that hours of play keep little. The kinds and causes
    // are short names, held in the strings themselves.
    struct Boarding {
        int run;
        std::string kind;
        float limit;
    };
    struct Death {
        int run;
        std::string cause;
        double t;
    };
    std::vector<Boarding> _boardings;
    std::vector<Death> _deaths;
    int _zombieRams = 0;
    int _obstacleRams = 0;
    // The cause of the fatal contact just announced; a death without one came from the edge.
    std::string _pendingCause;

    // Last, so the handlers go before the fields they write.
    engine::Subscription _crashed;
    engine::Subscription _died;
    engine::Subscription _boarded;
    engine::Subscription _unboarded;
    engine::Subscription _rammed;
};

}  // namespace app
