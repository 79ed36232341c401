// The camera that travels along the street behind the player.
#include "player/CameraController.h"
