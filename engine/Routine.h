// Routines: C++20 coroutines owned by a component, resumed by the engine at fixed points of the
// frame.
//
// g++ 12 destroys some temporaries inside a co_await operand twice, so await only the trivial
// awaiters below (NextFrame{}, Seconds{1.0f}) or named locals; never a lambda capturing a string.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/Coroutine.h"
#include "engine/RoutineFramePool.h"

namespace engine {

class RoutineScheduler;
using RoutineId = uint64_t;

// Identifies one started routine; a stale handle names nothing.
struct RoutineHandle {
    RoutineId id = 0;
    bool valid() const { return id != 0; }
};

enum class WaitKind { NextFrame, EndOfFrame, FixedStep, Seconds };

class Routine {
  public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineId id = 0;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
        // Routines start and end all through play; their frames come from a pool.
        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFramePool::Free(frame, size);
        }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

  private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

namespace detail {
void Park(Routine::Handle h, WaitKind kind, double seconds);
}

// Resume in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Park(h, WaitKind::NextFrame, 0.0); }
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, after rendering and the GUI passes.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Park(h, WaitKind::EndOfFrame, 0.0); }
    void await_resume() const noexcept {}
};

// Resume after the next physics step.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Park(h, WaitKind::FixedStep, 0.0); }
    void await_resume() const noexcept {}
};

// Resume in the first frame after this one whose game time has reached now + seconds.
struct Seconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Park(h, WaitKind::Seconds, static_cast<double>(seconds));
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
