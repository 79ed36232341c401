// The camera that travels along the street behind the player.
#pragma once

#include "common/GameTypes.h"
#include "engine/Component.h"

class CameraController : public engine::ComponentOf<CameraController> {
  public:
    // The direction the camera travels; NONE halts it.
    CAMERA_MODE cameraMode = CAMERA_MODE::NONE;
};
