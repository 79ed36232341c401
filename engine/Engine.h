// The running engine: the world, scenes, platform services, clocks, and the frame in its fixed
// order.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/World.h"

namespace engine {

// A platform piece that takes part in the frame (input, physics, rendering, audio).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}             // 1: input for this frame
    virtual void FixedStep(float /*dt*/) {}  // 3: after FixedUpdate: integration, contacts
    virtual void Render() {}                 // 7: cameras, then the UI
    virtual void EndFrame() {}               // after removal and scene loads
};

class Engine {
  public:
    static constexpr double DEFAULT_FIXED_STEP = 0.02;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game code talks to; exactly one exists at a time.
    static Engine& Current();
    static bool HasCurrent();

    World& world() { return _world; }
    SceneManager& scenes() { return _scenes; }

    // Systems take part in the frame in the order they were added; the engine does not own them.
    void AddSystem(EngineSystem* system) { _systems.push_back(system); }
    void RemoveSystem(EngineSystem* system);

    // Platform services looked up by type (settings store, audio device, input, clock, ...).
    template <class T>
    void Provide(T* service) {
        _services[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* Service() const {
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second);
    }

    // One frame of `dt` seconds, in the order written out in Frame's body.
    void Frame(double dt);

    uint64_t frameCount() const { return _frameCount; }
    // Game time: it stands still while the game's time is stopped.
    double time() const { return _time; }
    float deltaTime() const {
        return _inFixedStep ? static_cast<float>(_fixedStep) : static_cast<float>(_deltaTime);
    }
    // The frames' own clock, which runs on while game time stands still (a count-in, a run's
    // length in frame time).
    double unscaledTime() const { return _unscaledTime; }
    float unscaledDeltaTime() const { return static_cast<float>(_unscaledDeltaTime); }
    float fixedDeltaTime() const { return static_cast<float>(_fixedStep); }
    void SetFixedDeltaTime(double step) { _fixedStep = step; }
    bool inFixedStep() const { return _inFixedStep; }

    int targetFrameRate = -1;
    int vSyncCount = 0;
    bool quitRequested = false;
    // Components that note what they were asked to do, for tests to read back (the animator's
    // calls), note nothing when false: a player's session, where nobody reads those notes and
    // they would only grow with play.
    bool keepsCallLogs = true;

    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return _paused; }
    // The window gained or lost the keyboard; components hear it through OnApplicationFocus.
    void SetApplicationFocused(bool focused);
    bool applicationFocused() const { return _focused; }

    // While game time is stopped a frame still reads input, runs Start, Update, LateUpdate,
    // drawing, OnGUI and the end-of-frame removals, but game time and deltaTime stand still and
    // nothing deferred moves: no fixed steps (so no FixedUpdate, physics or contacts), no
    // scheduled calls, and no routine resumes, whatever it waits for. A stop asked for during a
    // frame holds from the next phase on. A paused game is drawn and its menus work; the world
    // under them does not move.
    void SetTimeStopped(bool stopped) { _timeStopped = stopped; }
    bool timeStopped() const { return _timeStopped; }

    // Tests watch the order of the phases through this.
    std::function<void(std::string_view phase)> phaseProbe;

  private:
    void Phase(std::string_view name) {
        if (phaseProbe) phaseProbe(name);
    }

    World _world;
    SceneManager _scenes;
    std::vector<EngineSystem*> _systems;
    std::unordered_map<std::type_index, void*> _services;
    uint64_t _frameCount = 0;
    double _time = 0.0;
    double _deltaTime = 1.0 / 60.0;
    double _unscaledTime = 0.0;
    double _unscaledDeltaTime = 1.0 / 60.0;
    double _fixedStep = DEFAULT_FIXED_STEP;
    double _fixedAccumulator = 0.0;
    bool _inFixedStep = false;
    bool _paused = false;
    bool _focused = true;
    bool _timeStopped = false;
};

// Shorthands for game code, which always runs inside the current engine.
inline World& CurrentWorld() {
    return Engine::Current().world();
}
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return CurrentWorld().Instantiate(original, parent);
}
inline GameObject* Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr) {
    return CurrentWorld().Instantiate(original, position, rotation, parent);
}
inline void Destroy(GameObject* object) {
    CurrentWorld().Destroy(object);
}
inline void Destroy(Component* component) {
    CurrentWorld().Destroy(component);
}
inline void DontDestroyOnLoad(GameObject* object) {
    CurrentWorld().DontDestroyOnLoad(object);
}

}  // namespace engine
