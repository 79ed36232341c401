// The running engine and the frame.
#include "engine/Engine.h"

#include <algorithm>

#include "engine/Check.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Runs each frame as a fixed sequence of phases over the world, the added systems and the scene
// manager, and answers Time and Application from the one live engine. The constructor sets
// g_current and the destructor clears it, so the static calls stop the program outside that span.
// Frame moves the clocks before anything else, so its phases work with the new frame number and
// time, and leaves removals and scene loads to the end.
Engine* g_current = nullptr;
}

Engine::Engine() {
    UA_CHECK(g_current == nullptr, "destroy the running Engine before making another");
    g_current = this;
}

Engine::~Engine() {
    _world.UnloadScene();
    // Objects kept across loads go too; the world frees them with itself.
    std::vector<GameObject*> kept;
    // The pointers are copied so the loop does not depend on the world's root list staying
    // unchanged while Destroy works.
    for (auto& root : _world.roots()) kept.push_back(root.get());
    for (GameObject* o : kept) _world.Destroy(o);
    _world.FlushDestroyed();
    // Cleared last, so callbacks run by the removals above can still reach Engine::Current().
    g_current = nullptr;
}

Engine& Engine::Current() {
    UA_CHECK(g_current, "make an Engine before anything asks for the current one");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

// Frame walks _systems directly, so a system must not be removed from inside a system's callback.
// Removing one that was never added does nothing.
void Engine::RemoveSystem(EngineSystem* system) {
    _systems.erase(std::remove(_systems.begin(), _systems.end(), system), _systems.end());
}

void Engine::SetApplicationPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    _world.ApplicationPause(paused);
}

void Engine::SetApplicationFocused(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    _world.ApplicationFocus(focused);
}

void Engine::Frame(double dt) {
    ++_frameCount;
    _unscaledDeltaTime = dt;
    _unscaledTime += dt;
    // With time stopped and dt 0.016, the unscaled clock gains 0.016 and game time gains nothing.
    _deltaTime = _timeStopped ? 0.0 : dt;
    _time += _deltaTime;
    _world.SetClock(_frameCount, _time);

    Phase("input");
    for (EngineSystem* s : _systems) s->BeginFrame();

    Phase("start");
    _world.RunPendingStarts();

    // Fixed steps catch up with game time; a tiny tolerance keeps 0.02 steps from drifting.
    _fixedAccumulator += _deltaTime;
    // With a step of 0.02 and nothing left over, a dt of 0.05 runs two steps and keeps 0.01 for
    // the next frame. The stop flag is read before each step, so a stop made in one step prevents
    // the next.
    while (!_timeStopped && _fixedAccumulator + 1e-9 >= _fixedStep) {
        _fixedAccumulator -= _fixedStep;
        // While this is set, deltaTime() returns the fixed step, for FixedUpdate, the systems and
        // the routines resumed below alike.
        _inFixedStep = true;
        _world.routines().BeginFixedStep();
        Phase("fixed");
        _world.FixedUpdate();
        for (EngineSystem* s : _systems) s->FixedStep(static_cast<float>(_fixedStep));
        _world.routines().ResumeFixedStep();
        _inFixedStep = false;
    }

    Phase("update");
    _world.Update();

    Phase("waits");
    // Read again here because Update may just have stopped time.
    if (!_timeStopped) {
        _world.scheduledCalls().RunDue(_frameCount, _time);
        _world.routines().ResumeFrameWaits();
    }

    Phase("late");
    _world.LateUpdate();

    Phase("render");
    for (EngineSystem* s : _systems) s->Render();

    Phase("gui");
    _world.OnGUI();
    _world.OnGUI();

    Phase("end_of_frame");
    if (!_timeStopped) _world.routines().ResumeEndOfFrame();

    Phase("cleanup");
    // Destroyed objects go before a pending scene is applied, and both happen after the frame's
    // callbacks have returned.
    _world.FlushDestroyed();
    _scenes.ApplyPending(_world);
    for (EngineSystem* s : _systems) s->EndFrame();
}

// Time and Application read the current engine.
float Time::deltaTime() {
    return Engine::Current().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Engine::Current().unscaledDeltaTime();
}
double Time::unscaledTime() {
    return Engine::Current().unscaledTime();
}
float Time::fixedDeltaTime() {
    return Engine::Current().fixedDeltaTime();
}
// A float near 100000 seconds moves in steps of about 0.008, so long sessions need timeAsDouble
// for fine differences.
float Time::time() {
    return static_cast<float>(Engine::Current().time());
}
double Time::timeAsDouble() {
    return Engine::Current().time();
}
uint64_t Time::frameCount() {
    return Engine::Current().frameCount();
}
bool Time::inFixedStep() {
    return Engine::Current().inFixedStep();
}

int Application::targetFrameRate() {
    return Engine::Current().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    Engine::Current().targetFrameRate = fps;
}
int Application::vSyncCount() {
    return Engine::Current().vSyncCount;
}
void Application::SetVSyncCount(int count) {
    Engine::Current().vSyncCount = count;
}
// Frame does not read this flag, so the current frame still runs to its end.
void Application::Quit() {
    Engine::Current().quitRequested = true;
}
bool Application::quitRequested() {
    return Engine::Current().quitRequested;
}

}  // namespace engine
