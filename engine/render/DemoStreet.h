// A known street scene under the game's camera, for render tests and the frame-time benchmark.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"

namespace engine {

class MaterialTable;
class ModelLibrary;

struct DemoStreetOptions {
    float playerZ = 0.0f;
    int tiles = 4;     // 40-unit road tiles, centred on the player; the screen shows about 55
    int walkers = 24;  // figures spread over the road and the pavements
    int cars = 8;
    int coins = 8;
    bool shadows = true;
    bool fog = true;
};

// The game camera over a player at (1, 0, playerZ): vertical field of view 40, pitch 87 about x,
// height 76, 12.9 behind the player, so the player sits at viewport (0.5, 0.66).
CameraView DemoStreetCamera(float playerZ);

// Fills the frame with a vertical street (road centre x = 1) of road tiles, four houses a side
// per tile, walking figures with swinging limbs, parked cars and coins, and the game camera.
// The models are added to the library (and their materials to the table) on the first call.
// With the default options the frame holds about 80 instances and 600 boxes.
void BuildDemoStreet(RenderFrame& frame, ModelLibrary& models, MaterialTable& materials,
                     const DemoStreetOptions& options = {});

}  // namespace engine
