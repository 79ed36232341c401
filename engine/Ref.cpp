// Copies of components that note their Refs, and the re-pointing once a tree is copied.
#include "engine/Ref.h"

#include "engine/Component.h"

namespace engine {

std::unique_ptr<Component> CloneMap::CopyComponent(const Component& original) {
    // Only the copy constructor runs while this map listens, so nothing else gets noted.
    CloneMap* const outer = _copying;
    const size_t first = _noted.size();
    _copying = this;
    std::unique_ptr<Component> copy = original.Clone();
    _copying = outer;
    for (size_t i = first; i < _noted.size(); ++i) _noted[i].owner = copy.get();
    Add(&original, copy.get());
    return copy;
}

void CloneMap::RepointRefs() {
    _copied.clear();
    _copied.reserve(_noted.size());
    for (const NotedRef& noted : _noted) {
        noted.repoint(noted.ref, *this);
        _copied.push_back({noted.owner, noted.target(noted.ref)});
    }
}

}  // namespace engine
