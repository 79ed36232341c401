// The service rule: the first instance wins and survives scene loads, a later copy removes itself.
#pragma once

#include <type_traits>

#include "engine/Engine.h"
#include "engine/GameObject.h"

// Called from the service's Awake. True when `self` is now the instance. False when a live
// instance already exists: `self`'s object has been destroyed and the caller must do nothing
// else, so the copy that each scene reload brings never runs its start-up.
template <class T>
bool BecomeServiceInstance(std::type_identity_t<T*>& instance, T* self) {
    if (instance != nullptr && instance != self && !instance->IsDestroyed()) {
        engine::Destroy(self->gameObject());
        return false;
    }
    instance = self;
    engine::DontDestroyOnLoad(self->gameObject());
    return true;
}

// Called from OnDestroy: only the instance itself lets go of the reference.
template <class T>
void ReleaseServiceInstance(std::type_identity_t<T*>& instance, const T* self) {
    if (instance == self) instance = nullptr;
}
