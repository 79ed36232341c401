// An animation controller: named parameters, triggers, and states played by name on a clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;  // also a trigger's "set"
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of one pass at speed 1
    bool loop = false;
    // Where a state that does not loop goes when its pass ends; empty stays on the last pose.
    std::string next;
};

// One call the game made, kept for tests and traces.
struct AnimatorCall {
    enum class Kind : std::uint8_t {
        SetFloat,
        SetInteger,
        SetBool,
        SetTrigger,
        ResetTrigger,
        Play
    };
    Kind kind = Kind::SetFloat;
    std::string name;
    float value = 0.0f;  // the float, int or bool (0 / 1) set; 1 for triggers and plays
    double time = 0.0;   // game time of the call
    std::uint64_t frame = 0;
};

// The newest calls, oldest first. It grows to its capacity once; after that each new call takes
// the oldest one's place (and its string's memory), so a long run records without allocating.
class AnimatorCallLog {
  public:
    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    const AnimatorCall& operator[](size_t i) const { return _ring[(_first + i) % _ring.size()]; }
    const AnimatorCall& front() const { return (*this)[0]; }
    const AnimatorCall& back() const { return (*this)[_count - 1]; }
    void clear() {
        _first = 0;
        _count = 0;
    }
    // The place of a new newest call, holding whatever an older call left there.
    AnimatorCall& Append(size_t capacity);

  private:
    std::vector<AnimatorCall> _ring;
    size_t _first = 0;
    size_t _count = 0;
};

// The game names the parameters and states; this class knows none of them. Parameters come
// into being with their first Set (or AddParameter, which fixes the type up front); getting one
// that was never set gives 0 or false. States are declared with AddState.
//
// Transitions are kept to one rule: a trigger named like a state plays that state, and is used
// up by it. A trigger that names the state already playing is used up without restarting it,
// so a trigger fired every frame ("keep showing this") does not freeze the animation at its
// first pose. A trigger that names no state stays set until ResetTrigger.
//
// The animator runs in LateUpdate: triggers set during Update or by routines are taken in the
// same frame; a state entered in a frame starts its clock from the next one.
class Animator : public ComponentOf<Animator> {
  public:
    static constexpr size_t MAX_RECORDED_CALLS = 1024;

    float speed = 1.0f;
    // Entered when the animator is first enabled, if set.
    std::string defaultState;

    Animator() = default;
    // A copy takes the controller (parameters, states, playing state) but not the call record.
    Animator(const Animator& other);

    void AddParameter(std::string_view name, AnimatorParameterType type);
    void AddState(std::string_view name, float lengthSeconds = 1.0f, bool loop = false,
                  std::string_view next = {});
    bool HasParameter(std::string_view name) const { return FindParameter(name) != nullptr; }
    bool HasState(std::string_view name) const { return FindState(name) != nullptr; }
    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Readable at any time, by the game and by the renderer's procedural poses.
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    // Also tells whether a trigger is set.
    bool GetBool(std::string_view name) const;

    // Enters the state at once, from `normalizedTime` (0 is its start). An unknown state is a
    // warning and changes nothing.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    const std::string& currentStateName() const { return _current; }
    bool IsInState(std::string_view name) const { return !_current.empty() && _current == name; }
    // Passes through the current state: 0.5 is half way through the first; a looping state
    // keeps counting past 1.
    float normalizedTime() const { return _normalizedTime; }
    int stateEnterCount() const { return _enterCount; }

    // Newest last; the oldest calls are dropped beyond MAX_RECORDED_CALLS.
    const AnimatorCallLog& calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }
    // How many recorded calls of this kind named `name` there are.
    int CountCalls(AnimatorCall::Kind kind, std::string_view name) const;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    AnimatorParameter* FindParameter(std::string_view name);
    const AnimatorParameter* FindParameter(std::string_view name) const;
    const AnimatorState* FindState(std::string_view name) const;
    // The parameter to write, created with `type` when new; null (with a warning) when it
    // exists with another type.
    AnimatorParameter* Writable(std::string_view name, AnimatorParameterType type);
    void Record(AnimatorCall::Kind kind, std::string_view name, float value);
    void Enter(const AnimatorState& state, float normalizedTime);
    void Warn(std::string_view name, std::string_view problem);

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::string _current;
    float _normalizedTime = 0.0f;
    std::uint64_t _enteredFrame = 0;
    int _enterCount = 0;
    AnimatorCallLog _calls;
    std::vector<std::string> _warned;
};

}  // namespace engine
