// Keeps every running routine and resumes the waiting ones in their phase of the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
  public:
    // Routines a component has room for from the start: the street's busiest run several at a
    // time.
    static constexpr size_t OWNER_ROOM = 16;

    RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Registers the routine and runs it at once up to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    // Ends the routine now; one that is running ends when it next waits.
    void Stop(RoutineId id);
    bool IsAlive(RoutineId id) const;

    // Called by the awaiters.
    void Park(RoutineId id, WaitKind kind, double seconds);

    // The frame count and game time of the frame now running; set at the start of each frame.
    void SetClock(uint64_t frame, double time) {
        _frame = frame;
        _time = time;
    }

    // Phases of the frame. A fixed step opens with BeginFixedStep and closes with
    // ResumeFixedStep, which resumes only the waits begun before the step opened.
    void BeginFixedStep() { ++_fixedSteps; }
    void ResumeFixedStep();
    void ResumeFrameWaits();
    void ResumeEndOfFrame();

    size_t AliveCount() const { return _alive; }
    size_t WaitingCount(WaitKind kind) const;

  private:
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint32_t generation = 0;
        bool used = false;
        bool running = false;
        bool stopRequested = false;
    };
    struct Parked {
        RoutineId id;
        uint64_t frame;
        double resumeAt;
        uint64_t fixedStep;  // the fixed steps opened when the wait began
    };

    Slot* Find(RoutineId id);
    const Slot* Find(RoutineId id) const;
    void Resume(RoutineId id);
    void Finish(RoutineId id);
    void Resume(std::vector<Parked>& queue);

    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
    std::vector<Parked> _nextFrame, _endOfFrame, _fixedStep, _seconds;
    // Batches being resumed, kept so a steady frame reuses their memory.
    std::vector<Parked> _scratch, _due, _fixedDue, _endBatch;
    uint64_t _frame = 0;
    double _time = 0.0;
    uint64_t _fixedSteps = 0;
    size_t _alive = 0;
};

}  // namespace engine
