// The player's object tree and the main camera of the scene "Main".
#include "content/PlayerRig.h"

#include "engine/Animator.h"
#include "engine/BlurEffect.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "player/CameraController.h"
#include "player/DeathEffect.h"
#include "player/HumanPose.h"
#include "player/PlayerController.h"

namespace content {
namespace {

// The game treats the player's local +x as its front (its yaws are written that way), while a
// model faces its own +z: a quarter turn lines the two up.
constexpr float MODEL_YAW = 90.0f;

constexpr int DEATH_DEBRIS_PIECES = 24;
constexpr const char* DEBRIS_MODEL = "debris";

void AddModel(engine::GameObject& parent, const std::string& model, bool active) {
    engine::GameObject* child = parent.CreateChild(model);
    child->transform()->SetLocalRotation(engine::Euler(0.0f, MODEL_YAW, 0.0f));
    child->AddComponent<engine::MeshRenderer>()->modelName = model;
    child->SetActive(active);
}

}  // namespace

void AddHumanModels(engine::GameObject& human, const std::vector<std::string>& humanModels,
                    size_t own) {
    for (size_t i = 0; i < humanModels.size(); ++i) AddModel(human, humanModels[i], i == own);
}

PlayerRig BuildPlayerRig(engine::World& world, const std::vector<std::string>& humanModels) {
    engine::GameObject* playerObject = world.CreateGameObject("Player");
    playerObject->tag = "Player";
    // The body carries the figure's contacts to the controller; the controller moves it.
    auto* body = playerObject->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;

    engine::GameObject* figure = playerObject->CreateChild("Main");
    // Zombies know the human by the tag of its contact box.
    figure->tag = "Player";
    auto* animator = figure->AddComponent<engine::Animator>();
    animator->AddParameter("Speed_f", engine::AnimatorParameterType::Float);
    animator->AddParameter("Death_b", engine::AnimatorParameterType::Bool);
    auto* box = figure->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = FIGURE_BOX_CENTER;
    box->size = FIGURE_BOX_SIZE;
    figure->AddComponent<HumanPose>()->animator = animator;
    // All hidden: the controller's start-up shows the selected human's.
    for (const std::string& model : humanModels) AddModel(*figure, model, false);

    auto* player = playerObject->AddComponent<PlayerController>();
    player->main = figure;

    // The death's burst: its pieces wait hidden beside the player, with no collider or body.
    engine::GameObject* burst = world.CreateGameObject("DeathEffect");
    for (int i = 0; i < DEATH_DEBRIS_PIECES; ++i) {
        engine::GameObject* piece = burst->CreateChild("Debris");
        auto* renderer = piece->AddComponent<engine::MeshRenderer>();
        renderer->modelName = DEBRIS_MODEL;
        renderer->castShadow = false;
        piece->SetActive(false);
    }
    burst->AddComponent<DeathEffect>()->player = player;

    engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->tag = engine::Camera::MAIN_CAMERA_TAG;
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<engine::BlurEffect>();
    auto* controller = cameraObject->AddComponent<CameraController>();

    controller->playerController = player;
    player->cameraController = controller;
    return PlayerRig{player, controller};
}

}  // namespace content
