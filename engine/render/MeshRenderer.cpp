// Draws one box model at its object's transform.
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

void MeshRegistry::Add(MeshRenderer* renderer) {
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
