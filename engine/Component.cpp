// The base of every behaviour: enabling, routines and scheduled calls.
#include "engine/Component.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// Passes a component's requests for enabling, routines and scheduled calls on to the World of its
// game object. The world is looked up anew on each request, so a component with no object, or one
// on a template, finds none and the request changes nothing there. Routine ids kept in _routines
// tie the component to the scheduler, and the stop methods work from that list.
Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}

World* Component::world() const {
    return _gameObject ? _gameObject->world() : nullptr;
}

bool Component::CompareTag(std::string_view tag) const {
    return _gameObject && _gameObject->CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy() && !_destroyed;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    World* w = world();
    // The flag is already stored here, so on a template or during loading only its value changes.
    // A null world also covers a null _gameObject, so that test must come first.
    if (w == nullptr || w->loading() || _destroyed || _gameObject->IsDestroyed()) return;
    if (enabled) {
        // Awake has to come before OnEnable, so a component not yet awoken only keeps its flag.
        if (_gameObject->activeInHierarchy() && _awoken) w->EnableComponent(this);
    } else {
        w->DisableComponent(this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    World* w = world();
    if (w == nullptr || _destroyed || _gameObject->IsDestroyed() ||
        !_gameObject->activeInHierarchy()) {
        Debug::LogWarning(fmt::format("ROUTINE: not started: \"{}\" is inactive or destroyed",
                                      _gameObject ? _gameObject->name : std::string("?")));
        return {};
    }
    return w->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    World* w = world();
    if (w == nullptr || !handle.valid()) return;
    for (RoutineId id : _routines) {
        if (id == handle.id) {
            // Stopping may change _routines, so the loop must not go on after it. An id that is
            // not in this component's list is ignored.
            w->routines().Stop(id);
            return;
        }
    }
}

namespace {
// The ids of a component's routines as they are now: stopping one may start or stop others.
// They fit in place up to the most the street's busiest component runs, so stopping them
// allocates nothing.
class RoutineIdsNow {
  public:
    explicit RoutineIdsNow(const std::vector<RoutineId>& ids) : _count(ids.size()) {
        // 64 ids still fit in the array; 65 go to the vector.
        if (_count <= _fixed.size()) {
            std::copy(ids.begin(), ids.end(), _fixed.begin());
        } else {
            _more = ids;
        }
    }
    // _more is filled only past 64 ids, so when it is empty the ids are in _fixed. With no ids,
    // begin equals end.
    const RoutineId* begin() const { return _more.empty() ? _fixed.data() : _more.data(); }
    const RoutineId* end() const { return begin() + _count; }

  private:
    std::array<RoutineId, 64> _fixed{};
    std::vector<RoutineId> _more;
    size_t _count;
};
}  // namespace

void Component::StopAllRoutines() {
    World* w = world();
    if (w == nullptr) return;
    // A routine started while these are being stopped is not in the copy, so this call leaves it
    // alone.
    const RoutineIdsNow ids(_routines);
    for (RoutineId id : ids) w->routines().Stop(id);
}

void Component::StopAllRoutinesExcept(std::initializer_list<RoutineHandle> keep) {
    World* w = world();
    if (w == nullptr) return;
    const RoutineIdsNow ids(_routines);
    for (RoutineId id : ids) {
        bool kept = false;
        // An empty keep list stops every routine in the copy.
        for (const RoutineHandle& k : keep) kept = kept || k.id == id;
        if (!kept) w->routines().Stop(id);
    }
}

void Component::Invoke(std::string_view name, float delaySeconds, std::function<void()> call) {
    World* w = world();
    if (w == nullptr || _destroyed || _gameObject->IsDestroyed()) return;
    // The due time is absolute game time: a delay of 1.5 asked for at 10.0 falls due at 11.5,
    // however many frames that takes.
    w->scheduledCalls().Add(this, name, w->time() + static_cast<double>(delaySeconds), w->frame(),
                            std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    if (World* w = world()) w->scheduledCalls().Cancel(this, name);
}

void Component::CancelInvoke() {
    if (World* w = world()) w->scheduledCalls().CancelAll(this);
}

bool Component::IsInvoking(std::string_view name) const {
    World* w = world();
    return w && w->scheduledCalls().IsPending(this, name);
}

}  // namespace engine
