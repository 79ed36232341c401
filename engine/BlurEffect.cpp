// The full-screen blur switch of a camera.
#include "engine/BlurEffect.h"

namespace engine {

bool BlurEffect::IsBlurring() const {
    return isActiveAndEnabled();
}

}  // namespace engine
