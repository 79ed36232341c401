// Program-wide values that put themselves back as a fresh program has them.
#pragma once

#include <type_traits>

namespace engine {

// Puts every ProgramStatic back to its initial value: what a new program start needs when one
// process runs several sessions (tests, benchmarks).
void ResetProgramStatics();

namespace detail {
// The list behind ResetProgramStatics; a ProgramStatic joins it when it is made.
void ListStatic(void* value, void (*reset)(void*));
void UnlistStatic(void* value);
}  // namespace detail

// A static value that registers its own reset where it is declared, so no hand-kept list can
// forget it. Scalars and pointers read and write like the plain value; a class type (an event)
// is the value itself, so its members are used as before.
template <class T, bool = std::is_class_v<T>>
class ProgramStatic {
  public:
    ProgramStatic(T initial = T{}) : _value(initial), _initial(initial) {
        detail::ListStatic(this, &Reset);
    }
    ProgramStatic(const ProgramStatic&) = delete;
    ProgramStatic& operator=(const ProgramStatic&) = delete;
    ~ProgramStatic() { detail::UnlistStatic(this); }

    ProgramStatic& operator=(T value) {
        _value = value;
        return *this;
    }
    operator T&() { return _value; }
    operator const T&() const { return _value; }
    T operator->() const requires std::is_pointer_v<T> { return _value; }

  private:
    static void Reset(void* self) {
        auto* s = static_cast<ProgramStatic*>(self);
        s->_value = s->_initial;
    }

    T _value;
    T _initial;
};

template <class T>
class ProgramStatic<T, true> : public T {
  public:
    // `initial` makes the value at start-up and at every reset; none means T{}.
    ProgramStatic(T (*initial)() = nullptr) : T(initial ? initial() : T{}), _initial(initial) {
        detail::ListStatic(this, &Reset);
    }
    ProgramStatic(const ProgramStatic&) = delete;
    ProgramStatic& operator=(const ProgramStatic&) = delete;
    using T::operator=;
    ~ProgramStatic() { detail::UnlistStatic(this); }

  private:
    static void Reset(void* self) {
        auto* s = static_cast<ProgramStatic*>(self);
        static_cast<T&>(*s) = s->_initial ? s->_initial() : T{};
    }

    T (*_initial)();
};

}  // namespace engine
