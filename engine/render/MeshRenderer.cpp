// Draws one box model at its object's transform.
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/World.h"

namespace engine {

void MeshRegistry::Add(MeshRenderer* renderer) {
    // Room at once for every component of the world, an upper bound of the meshes it can enable:
    // pooled objects enable theirs all through play, and each frame's instances take this room.
    if (_renderers.size() == _renderers.capacity()) {
        const size_t components =
            Engine::HasCurrent() ? Engine::Current().world().ComponentCount() : 0;
        _renderers.reserve(std::max({2 * _renderers.size(), size_t{64}, components}));
    }
    _renderers.push_back(renderer);
}

void MeshRegistry::Remove(MeshRenderer* renderer) {
    auto it = std::find(_renderers.begin(), _renderers.end(), renderer);
    if (it != _renderers.end()) _renderers.erase(it);
}

void MeshRenderer::OnEnable() {
    // Headless runs without drawing have no registry, and a mesh costs nothing there.
    if (auto* registry = Engine::Current().Service<MeshRegistry>()) {
        registry->Add(this);
        _registered = true;
    }
}

void MeshRenderer::OnDisable() {
    if (!_registered) return;
    if (auto* registry = Engine::Current().Service<MeshRegistry>()) registry->Remove(this);
    _registered = false;
}

void MeshRenderer::OnDestroy() {
    OnDisable();
}

}  // namespace engine
