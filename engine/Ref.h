// A component's reference to another object or component, re-pointed by Instantiate on its own.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

// Old-to-new pointers of one Instantiate, so that a copy's references into its own template
// tree can be pointed at the copy's objects. It also keeps every Ref that the copy's components
// carried, which is how those Refs are found without a list per component.
class CloneMap {
  public:
    // One Ref of a copied component: whose it is and where it points once the copy is complete.
    struct CopiedRef {
        const Component* owner;
        const void* target;
    };

    void Add(const void* original, void* copy) { _map[original] = copy; }
    // The copy of `original` when it was part of the copied tree, otherwise `original` itself.
    template <class T>
    T* Remap(T* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? original : static_cast<T*>(it->second);
    }

    // A copy of `original` (its fields through its copy constructor) whose Refs are noted here.
    std::unique_ptr<Component> CopyComponent(const Component& original);
    // Once the whole tree is copied: every noted Ref that points into the tree points at the copy.
    void RepointRefs();
    // Valid after RepointRefs, in the order the Refs were copied.
    const std::vector<CopiedRef>& copiedRefs() const { return _copied; }

  private:
    template <class T>
    friend class Ref;

    struct NotedRef {
        void* ref;
        void (*repoint)(void* ref, const CloneMap& map);
        const void* (*target)(const void* ref);
        const Component* owner = nullptr;  // the copy, known once its constructor returns
    };
    // Called by every Ref's copy constructor; only a component copy made by CopyComponent listens.
    static void Note(const NotedRef& ref) {
        if (_copying != nullptr) _copying->_noted.push_back(ref);
    }

    static inline thread_local CloneMap* _copying = nullptr;
    std::unordered_map<const void*, void*> _map;
    std::vector<NotedRef> _noted;
    std::vector<CopiedRef> _copied;
};

// Reads and writes like a plain pointer; the bookkeeping happens only when the owning component
// is copied. Keys are addresses, so a Ref<T> to a component must point at it through its first
// base chain (every component here has only one), as the copy map records components by address.
//
// A component whose own copy constructor copies a Ref anywhere but into the new component (a
// temporary, say) would have that stray Ref noted too: such constructors must not touch Refs.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Explicit, so that `ref ? ref : other` is a plain pointer.
    explicit Ref(T* target) : _target(target) {}
    Ref(const Ref& other) : _target(other._target) {
        CloneMap::Note({this, &RepointRef, &TargetOf});
    }
    Ref& operator=(const Ref& other) = default;
    Ref& operator=(T* target) {
        _target = target;
        return *this;
    }

    T* get() const { return _target; }
    operator T*() const { return _target; }
    T* operator->() const { return _target; }
    T& operator*() const { return *_target; }

  private:
    static void RepointRef(void* ref, const CloneMap& map) {
        auto* self = static_cast<Ref*>(ref);
        self->_target = map.Remap(self->_target);
    }
    static const void* TargetOf(const void* ref) { return static_cast<const Ref*>(ref)->_target; }

    T* _target = nullptr;
};

}  // namespace engine
