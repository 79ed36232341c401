// The full-screen blur switch of a camera: while enabled, the renderer blurs that camera's picture.
#pragma once

#include "engine/Component.h"

namespace engine {

// Sits on the camera's object; Camera::ToCameraView reads it into CameraView::blur. The blur
// itself is the renderer's (a gaussian over the camera's viewport), so there is nothing to tune.
class BlurEffect : public ComponentOf<BlurEffect> {
  public:
    // Enabled, and on an object that is active, like every image effect.
    bool IsBlurring() const;
};

}  // namespace engine
