// The animation controller: parameters, states and their clocks, and the record of calls.
#include "engine/Animator.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Without a running engine this is 0 for good. A state entered then carries stamp 0, equal to
// every later reading, so LateUpdate still takes triggers but never moves the clock.
uint64_t FrameNow() {
    return Engine::HasCurrent() ? Engine::Current().frameCount() : 0;
}

}  // namespace

// The call log and the list of names already warned about start empty, so a copy warns afresh. The
// playing state comes along with its clock, which keeps OnEnable from sending the copy back to
// defaultState.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other),
      speed(other.speed),
      defaultState(other.defaultState),
      _parameters(other._parameters),
      _states(other._states),
      _current(other._current),
      _normalizedTime(other._normalizedTime),
      _enteredFrame(other._enteredFrame),
      _enterCount(0) {}

// Adding a name twice only changes its type. The three value fields stay as they were, and the
// getters then read the field of the new type.
void Animator::AddParameter(std::string_view name, AnimatorParameterType type) {
    if (AnimatorParameter* existing = FindParameter(name)) {
        existing->type = type;
        return;
    }
    AnimatorParameter p;
    p.name = std::string(name);
    p.type = type;
    // Growth may move the vector's elements, so a pointer from FindParameter must not be held
    // across an add.
    _parameters.push_back(std::move(p));
}

// A state of the same name is replaced in place. As the playing state is kept by name, a new
// length or loop flag counts from the next LateUpdate. `next` may name a state added later, since
// it is looked up only when a pass ends.
void Animator::AddState(std::string_view name, float lengthSeconds, bool loop,
                        std::string_view next) {
    AnimatorState state{std::string(name), lengthSeconds, loop, std::string(next)};
    auto it = std::find_if(_states.begin(), _states.end(),
                           [&](const AnimatorState& s) { return s.name == name; });
    if (it != _states.end()) {
        *it = std::move(state);
    } else {
        _states.push_back(std::move(state));
    }
}

AnimatorParameter* Animator::FindParameter(std::string_view name) {
    for (AnimatorParameter& p : _parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const AnimatorParameter* Animator::FindParameter(std::string_view name) const {
    for (const AnimatorParameter& p : _parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const AnimatorState* Animator::FindState(std::string_view name) const {
    for (const AnimatorState& s : _states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// The name alone is the key: once a parameter has warned about its type, a failed Play of the same
// name stays silent.
void Animator::Warn(std::string_view name, std::string_view problem) {
    // Game code sets parameters every frame; one line per name is enough to find the mistake.
    if (std::find(_warned.begin(), _warned.end(), name) != _warned.end()) return;
    _warned.emplace_back(name);
    const std::string owner = gameObject() ? gameObject()->name : std::string("?");
    Debug::LogWarning(fmt::format("ANIMATOR: {}: '{}' {}", owner, name, problem));
}

AnimatorParameter* Animator::Writable(std::string_view name, AnimatorParameterType type) {
    AnimatorParameter* p = FindParameter(name);
    if (!p) {
        AddParameter(name, type);
        // The lookup above missed, so AddParameter appended and the new parameter is the last one.
        return &_parameters.back();
    }
    if (p->type != type) {
        Warn(name, fmt::format("is a {} parameter, not a {}; ignored", TypeName(p->type),
                               TypeName(type)));
        return nullptr;
    }
    return p;
}

// Three cases: reuse a slot left by clear(), grow the ring, or overwrite the oldest call. The
// caller must fill in every field, and capacity must be above 0.
AnimatorCall& AnimatorCallLog::Append(size_t capacity) {
    if (_count < _ring.size()) {
        ++_count;
        return _ring[(_first + _count - 1) % _ring.size()];
    }
    if (_ring.size() < capacity) {
        // Not yet full, so never wrapped since the last clear: the calls start at the front. The
        // first call makes room for the whole ring: a zombie fills it over minutes of play, and
        // a regrowth would come in the middle of a run.
        if (_ring.empty()) _ring.reserve(capacity);
        ++_count;
        return _ring.emplace_back();
    }
    AnimatorCall& oldest = _ring[_first];
    // In a full ring of 4 with _first at 3, slot 3 is handed out and _first wraps to 0. The newest
    // call is then (0 + 3) % 4 = 3, the slot just given.
    _first = (_first + 1) % _ring.size();
    return oldest;
}

// The setters and Play record before they check anything, so the log and CountCalls include calls
// that were then ignored. With no engine the call is still kept, at time 0 and frame 0.
void Animator::Record(AnimatorCall::Kind kind, std::string_view name, float value) {
    if (Engine::HasCurrent() && !Engine::Current().keepsCallLogs) return;
    AnimatorCall& call = _calls.Append(MAX_RECORDED_CALLS);
    call.kind = kind;
    call.name.assign(name);
    call.value = value;
    call.time = Engine::HasCurrent() ? Engine::Current().time() : 0.0;
    call.frame = FrameNow();
}

void Animator::SetFloat(std::string_view name, float value) {
    Record(AnimatorCall::Kind::SetFloat, name, value);
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Float)) p->floatValue = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    // The log holds floats, so an int beyond 2^24 may be rounded there: 16777217 is logged as
    // 16777216. The parameter itself keeps the exact int.
    Record(AnimatorCall::Kind::SetInteger, name, static_cast<float>(value));
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Int)) p->intValue = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    Record(AnimatorCall::Kind::SetBool, name, value ? 1.0f : 0.0f);
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Bool)) p->boolValue = value;
}

void Animator::SetTrigger(std::string_view name) {
    Record(AnimatorCall::Kind::SetTrigger, name, 1.0f);
    // This only raises the flag; the state change waits for LateUpdate.
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Trigger)) p->boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
    Record(AnimatorCall::Kind::ResetTrigger, name, 0.0f);
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Trigger)) p->boolValue = false;
}

// A parameter of another type also reads as 0, without a warning: an Int set to 5 gives 0 here.
float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* p = FindParameter(name);
    return p && p->type == AnimatorParameterType::Float ? p->floatValue : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const AnimatorParameter* p = FindParameter(name);
    return p && p->type == AnimatorParameterType::Int ? p->intValue : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* p = FindParameter(name);
    return p &&
           (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) &&
           p->boolValue;
}

// Unlike a trigger, Play restarts a state that is already playing. Triggers still set are left
// alone, so one of them can move the animator on in the same frame's LateUpdate.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    Record(AnimatorCall::Kind::Play, stateName, 1.0f);
    const AnimatorState* state = FindState(stateName);
    if (!state) {
        Warn(stateName, "is not a state; Play ignored");
        return;
    }
    Enter(*state, normalizedTime);
}

void Animator::Enter(const AnimatorState& state, float normalizedTime) {
    _current = state.name;
    // There is no upper limit. Starting a state that does not loop at 1.5 ends its pass at its
    // first clock step.
    _normalizedTime = std::max(0.0f, normalizedTime);
    // This stamp makes LateUpdate skip the clock for the rest of the frame, so the first pose is
    // not cut short.
    _enteredFrame = FrameNow();
    ++_enterCount;
}

int Animator::CountCalls(AnimatorCall::Kind kind, std::string_view name) const {
    int count = 0;
    for (size_t i = 0; i < _calls.size(); ++i) {
        if (_calls[i].kind == kind && _calls[i].name == name) ++count;
    }
    return count;
}

void Animator::OnEnable() {
    // Once a state has been entered, _current stays set, so disabling and enabling again resumes
    // it where it stood.
    if (_current.empty() && !defaultState.empty()) {
        if (const AnimatorState* state = FindState(defaultState)) Enter(*state, 0.0f);
    }
}

void Animator::LateUpdate() {
    // Triggers first, so one fired this frame shows this frame. One transition a frame; a
    // trigger naming the state already playing is simply used up.
    bool transitioned = false;
    // Parameter order decides between triggers. With A and B both set while C plays, A is entered
    // now and B stays set for the next frame.
    for (AnimatorParameter& p : _parameters) {
        if (p.type != AnimatorParameterType::Trigger || !p.boolValue) continue;
        const AnimatorState* state = FindState(p.name);
        if (!state) continue;
        if (_current == state->name) {
            p.boolValue = false;
        } else if (!transitioned) {
            p.boolValue = false;
            Enter(*state, 0.0f);
            transitioned = true;
        }
    }

    const AnimatorState* state = FindState(_current);
    if (!state || _enteredFrame == FrameNow()) return;
    const float dt = Engine::HasCurrent() ? Engine::Current().deltaTime() : 0.0f;
    // With length 2, speed 1 and a dt of 0.5 the clock gains 0.25. A length of 0 counts as one
    // whole pass a frame, which also avoids the division.
    _normalizedTime += state->length > 0.0f ? dt * speed / state->length : 1.0f;
    if (state->loop || _normalizedTime < 1.0f) return;
    // The overshoot is dropped, and the next state starts from 0. With no next state, or an
    // unknown one, the clock is held at 1 again every frame.
    _normalizedTime = 1.0f;
    if (const AnimatorState* next = state->next.empty() ? nullptr : FindState(state->next))
        Enter(*next, 0.0f);
}

}  // namespace engine
