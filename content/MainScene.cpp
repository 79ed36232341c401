// The game scene "Main".
#include "content/MainScene.h"

namespace content {

void RegisterMainScene(engine::Engine& engine) {
    engine.scenes().Register(MAIN_SCENE, [](engine::World& world) {
        world.CreateGameObject("Main Camera");
    });
}

}  // namespace content
