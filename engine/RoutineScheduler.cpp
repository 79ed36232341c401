// Keeps every running routine and resumes the waiting ones in their phase of the frame.
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Check.h"
#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {
namespace {
RoutineId MakeId(uint32_t index, uint32_t generation) {
    return (static_cast<RoutineId>(generation) << 32) | (static_cast<RoutineId>(index) + 1);
}
uint32_t IndexOf(RoutineId id) {
    return static_cast<uint32_t>((id & 0xffffffffu) - 1);
}
uint32_t GenerationOf(RoutineId id) {
    return static_cast<uint32_t>(id >> 32);
}
}  // namespace

namespace detail {
void Park(Routine::Handle h, WaitKind kind, double seconds) {
    auto& promise = h.promise();
    UA_CHECK(promise.scheduler, "start a routine with StartRoutine before it waits");
    promise.scheduler->Park(promise.id, kind, seconds);
}
}  // namespace detail

RoutineScheduler::RoutineScheduler() {
    // A busy street runs a few hundred routines at once (zombies, vehicles, timers, sounds):
    // room for them all from the start, so that no wait in the middle of play regrows a list.
    constexpr size_t ROOM = 512;
    _slots.reserve(ROOM);
    _free.reserve(ROOM);
    for (auto* list : {&_nextFrame, &_endOfFrame, &_fixedStep, &_seconds, &_scratch, &_due,
                       &_fixedDue, &_endBatch})
        list->reserve(ROOM);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& slot : _slots) {
        if (slot.used && slot.handle) slot.handle.destroy();
    }
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineId id) {
    if (id == 0) return nullptr;
    const uint32_t index = IndexOf(id);
    if (index >= _slots.size()) return nullptr;
    Slot& slot = _slots[index];
    return slot.used && slot.generation == GenerationOf(id) ? &slot : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineId id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::IsAlive(RoutineId id) const {
    const Slot* slot = Find(id);
    return slot && !slot->stopRequested;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    slot.generation++;
    slot.used = true;
    slot.running = false;
    slot.stopRequested = false;
    slot.handle = handle;
    slot.owner = owner;
    const RoutineId id = MakeId(index, slot.generation);
    handle.promise().scheduler = this;
    handle.promise().id = id;
    // A component runs a few routines at a time: room for them at its first, rather than
    // regrowing the list at its second and third in the middle of play.
    if (owner->_routines.capacity() == 0) owner->_routines.reserve(OWNER_ROOM);
    owner->_routines.push_back(id);
    ++_alive;
    Resume(id);
    return {IsAlive(id) ? id : 0};
}

void RoutineScheduler::Park(RoutineId id, WaitKind kind, double seconds) {
    Parked parked{id, _frame, _time + seconds, _fixedSteps};
    switch (kind) {
        case WaitKind::NextFrame:
            _nextFrame.push_back(parked);
            break;
        case WaitKind::EndOfFrame:
            _endOfFrame.push_back(parked);
            break;
        case WaitKind::FixedStep:
            _fixedStep.push_back(parked);
            break;
        case WaitKind::Seconds:
            _seconds.push_back(parked);
            break;
    }
}

void RoutineScheduler::Resume(RoutineId id) {
    Slot* slot = Find(id);
    if (!slot || slot->stopRequested) return;
    slot->running = true;
    Routine::Handle handle = slot->handle;
    handle.resume();
    // The slot vector may have grown while the routine ran: look the slot up again.
    slot = Find(id);
    UA_CHECK(slot, "keep a routine's slot while the routine runs; free it once it has yielded");
    slot->running = false;
    if (handle.done() || slot->stopRequested) Finish(id);
}

void RoutineScheduler::Finish(RoutineId id) {
    Slot* slot = Find(id);
    if (!slot) return;
    Routine::Handle handle = slot->handle;
    Component* owner = slot->owner;
    slot->used = false;
    slot->handle = {};
    slot->owner = nullptr;
    _free.push_back(IndexOf(id));
    --_alive;
    auto& list = owner->_routines;
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
    handle.destroy();
}

void RoutineScheduler::Stop(RoutineId id) {
    Slot* slot = Find(id);
    if (!slot || slot->stopRequested) return;
    slot->stopRequested = true;
    // A routine on the call stack cannot be destroyed under itself; Resume finishes it.
    if (!slot->running) Finish(id);
}

void RoutineScheduler::Resume(std::vector<Parked>& queue) {
    _scratch.clear();
    _scratch.swap(queue);
    for (const Parked& p : _scratch) Resume(p.id);
    _scratch.clear();
}

void RoutineScheduler::ResumeFixedStep() {
    // A wait begun inside this step (in FixedUpdate or a trigger callback) is for the next step:
    // resuming it now would run two steps of its routine in one.
    _fixedDue.clear();
    size_t keep = 0;
    for (const Parked& p : _fixedStep) {
        if (p.fixedStep < _fixedSteps) {
            _fixedDue.push_back(p);
        } else {
            _fixedStep[keep++] = p;
        }
    }
    _fixedStep.resize(keep);
    for (const Parked& p : _fixedDue) Resume(p.id);
    _fixedDue.clear();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // The batch and the queue trade buffers, so waits parked while it runs find room.
    _endBatch.clear();
    _endBatch.swap(_endOfFrame);
    for (const Parked& p : _endBatch) Resume(p.id);
    _endBatch.clear();
}

void RoutineScheduler::ResumeFrameWaits() {
    // Waits parked during this frame (before this phase) resume in a later frame.
    _due.clear();
    auto split = [&](std::vector<Parked>& queue, bool timed) {
        size_t keep = 0;
        for (size_t i = 0; i < queue.size(); ++i) {
            const Parked& p = queue[i];
            const bool ready = p.frame < _frame && (!timed || _time + 1e-6 >= p.resumeAt);
            if (ready) {
                _due.push_back(p);
            } else {
                queue[keep++] = p;
            }
        }
        queue.resize(keep);
    };
    split(_seconds, true);
    split(_nextFrame, false);
    // Resume in the order the routines began to wait, whatever their kind, ties in the order
    // collected. An insertion sort: stable without the buffer stable_sort takes, and the batch
    // is two runs already in order.
    for (size_t i = 1; i < _due.size(); ++i) {
        const Parked moving = _due[i];
        size_t j = i;
        for (; j > 0 && moving.frame < _due[j - 1].frame; --j) _due[j] = _due[j - 1];
        _due[j] = moving;
    }
    for (const Parked& p : _due) Resume(p.id);
    _due.clear();
}

size_t RoutineScheduler::WaitingCount(WaitKind kind) const {
    switch (kind) {
        case WaitKind::NextFrame:
            return _nextFrame.size();
        case WaitKind::EndOfFrame:
            return _endOfFrame.size();
        case WaitKind::FixedStep:
            return _fixedStep.size();
        case WaitKind::Seconds:
            return _seconds.size();
    }
    return 0;
}

}  // namespace engine
