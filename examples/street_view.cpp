// The street view: a runner going up a street of houses, walkers, cars and coins, seen through
// the game's camera, all laid out with the numbers of the game's tuning file.
//
// No scene objects here: the example fills one render frame itself (cameras, mesh instances,
// the light) and hands it to the render device each frame, the way the scene renderer does for
// a running game. Only the runner and the camera move.
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MaterialTable.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderFrame.h"
#include "examples/ExampleWindow.h"
#include "examples/street_scene.h"

using namespace engine;

namespace {

constexpr float RUN_SPEED = 10.0f;  // metres a second
// The runner goes from 30 below the scene's centre to 30 above it and starts again: the scene's
// four tiles reach far enough past both ends of the screen.
constexpr float RUN_FROM = -30.0f;
constexpr float RUN_LENGTH = 60.0f;
constexpr float STRIDE = 1.6f;  // metres a step, for the swing of the legs

struct Runner {
    size_t instance = 0;  // the runner's mesh instance in the frame
    int legL = -1, legR = -1, armL = -1, armR = -1;
    float distance = 0.0f;
};

}  // namespace

int main(int argc, char** argv) {
    // -----------------------------------------------------------------------------------------
    // Init: the street's numbers, its models, and one frame holding the whole street
    // -----------------------------------------------------------------------------------------
    examples::ExampleWindow window(argc, argv, "Street view");
    if (!window.ok()) return window.exitCode();

    examples::StreetSceneOptions options;  // reads assets/tuning.json beside the program
    const examples::StreetLayout& layout = options.layout;
    std::printf("camera: field of view %.0f, pitch %.0f, height %.0f, %.1f behind the runner\n",
                layout.fieldOfView, layout.pitch, layout.height, layout.behindPlayer);
    std::printf("road: x %.1f to %.1f, tiles %.0f long, houses %.0f apart\n", layout.roadX0,
                layout.roadX1, layout.TileLength(), layout.houseDistance);

    MaterialTable materials;
    ModelLibrary models(&materials);
    RenderFrame frame;
    examples::BuildStreetScene(frame, models, materials, options);

    // The scene puts the runner last; its limbs swing about the parts' pivots.
    Runner runner;
    runner.instance = frame.instances.size() - 1;
    const Model& figure = models.Get(frame.instances[runner.instance].model);
    runner.legL = figure.FindPart("leg_l");
    runner.legR = figure.FindPart("leg_r");
    runner.armL = figure.FindPart("arm_l");
    runner.armR = figure.FindPart("arm_r");

    while (window.NextFrame()) {
        // -------------------------------------------------------------------------------------
        // Update: the runner moves up the street, the camera keeps the same place behind it
        // -------------------------------------------------------------------------------------
        runner.distance += RUN_SPEED * static_cast<float>(examples::ExampleWindow::FRAME_TIME);
        const float z = RUN_FROM + std::fmod(runner.distance, RUN_LENGTH);
        MeshInstance& body = frame.instances[runner.instance];
        body.world = glm::translate(glm::mat4(1.0f), {layout.RoadCenterX(), 0.0f, z});
        const float swing = 35.0f * std::sin(runner.distance / STRIDE * 3.14159265f);
        const glm::vec3 x{1.0f, 0.0f, 0.0f};
        body.SetPose(runner.legL, glm::angleAxis(glm::radians(swing), x));
        body.SetPose(runner.legR, glm::angleAxis(glm::radians(-swing), x));
        body.SetPose(runner.armL, glm::angleAxis(glm::radians(-swing * 0.6f), x));
        body.SetPose(runner.armR, glm::angleAxis(glm::radians(swing * 0.6f), x));
        frame.cameras[0].position = examples::StreetCamera(layout, z).position;

        // -------------------------------------------------------------------------------------
        // Draw: the device draws the frame's cameras (sky, ground, boxes, shadows, fog)
        // -------------------------------------------------------------------------------------
        if (RenderDevice* device = window.device()) device->Render(frame);
        window.Present();
    }
    std::printf("walked %.0f m along the street\n", runner.distance);
    return window.Finish() ? 0 : 1;
}
