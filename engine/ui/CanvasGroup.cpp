// Interaction across nested canvas groups.
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->enabled() && !g->interactable) return false;
        }
    }
    return true;
}

}  // namespace engine
