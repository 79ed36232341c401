// A known street under the game's camera, laid out with the game's own numbers: the street view
// example draws it, the renderer's tests and the frame-time benchmark use it.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"

namespace engine {
class MaterialTable;
class ModelLibrary;
}  // namespace engine

namespace examples {

// The street's numbers the scene is laid out with, as the game's tuning file gives them: the game
// camera's pose, and a vertical tile's road and houses about the tile's pivot.
struct StreetLayout {
    float fieldOfView = 0.0f;
    float pitch = 0.0f;
    float height = 0.0f;
    // How far behind the player the camera stands.
    float behindPlayer = 0.0f;
    // The road's edges, where the facades stand, and the tile's extent along the street.
    float roadX0 = 0.0f, roadX1 = 0.0f;
    float tileZ0 = 0.0f, tileZ1 = 0.0f;
    // The first house's facade centre from its tile's pivot, and the houses' spacing.
    float firstHouseZ = 0.0f;
    float houseDistance = 0.0f;

    float RoadCenterX() const { return (roadX0 + roadX1) * 0.5f; }
    float TileLength() const { return tileZ1 - tileZ0; }
};

// Reads the layout from the game's tuning file (a JSON file that allows comments); a file that
// cannot be read or lacks a value gives a "STREET: ..." warning and leaves that value at 0.
StreetLayout ReadStreetLayout(const std::filesystem::path& tuningFile);
// The tuning file in the assets folder beside the running program.
std::filesystem::path StreetTuningFile();

struct StreetSceneOptions {
    // The game's own numbers, from the tuning file beside the program.
    StreetLayout layout = ReadStreetLayout(StreetTuningFile());
    float playerZ = 0.0f;
    int tiles = 4;     // road tiles, centred on the player; the screen shows about 55 of road
    int walkers = 24;  // figures spread over the road and the pavements
    int cars = 8;
    int coins = 8;
    bool shadows = true;
    bool fog = true;
};

// The game camera over a player at (road centre, 0, playerZ), posed as `layout` says, so the
// player sits at viewport (0.5, 0.66).
engine::CameraView StreetCamera(const StreetLayout& layout, float playerZ);

// Fills the frame with a vertical street of road tiles, four houses a side per tile, walking
// figures with swinging limbs, parked cars and coins, and the game camera, laid out as
// `options.layout` says.
// The models are added to the library (and their materials to the table) on the first call.
// With the default options the frame holds about 80 instances and 600 boxes.
void BuildStreetScene(engine::RenderFrame& frame, engine::ModelLibrary& models,
                      engine::MaterialTable& materials, const StreetSceneOptions& options = {});

}  // namespace examples
