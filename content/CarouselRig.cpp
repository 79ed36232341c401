// The character carousel's places, sky and camera.
#include "content/CarouselRig.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/MeshRenderer.h"
#include "ui/CharacterScroller.h"

namespace content {
namespace {

constexpr const char* SKY_MATERIAL = "Skybox";
// Far below the street, where no street camera looks; only the carousel's camera draws the row.
const engine::Vector3 ROW_CENTRE{0.0f, -100.0f, 0.0f};
// The camera stands on the row's -z side looking along +z, so world +x is the picture's right and
// the row follows the finger; the centred copy's step along +z takes it a little further from
// the camera, which its larger size more than makes up for. The models face their own +z and
// sit a quarter turn round inside a human (the runner's front is its +x); this rest pose turns
// them to face the camera.
const engine::Vector3 REST_POSE{0.0f, 90.0f, 0.0f};
// Owned runners show their own colours; the others stand as dark figures until bought.
const engine::Vector4 LOCK_COLOR{0.16f, 0.16f, 0.2f, 1.0f};
// The camera's place: a centred runner at 1.5 times its size fills a little over a third of the
// picture's height, its neighbours stand whole beside it, and the row sits between the title
// bar and the price, clear of the buttons below.
constexpr float CAMERA_DISTANCE = 26.0f;
constexpr float CAMERA_HEIGHT = 0.9f;
constexpr float CAMERA_PITCH = 0.0f;
constexpr float CAMERA_FOV = 40.0f;

}  // namespace

void CarouselRig::Build(CharacterScroller& scroller, EnvironmentManager& environments,
                        const Environments::Entry& runEnvironment, engine::Camera& mainCamera,
                        const std::vector<engine::GameObject*>& humanTemplates) {
    scroller.envManager = &environments;
    scroller.humanCenterPoint = ROW_CENTRE;
    scroller.vehicleCenterPoint = ROW_CENTRE;
    scroller.originalRotation = REST_POSE;
    scroller.lockColor = LOCK_COLOR;

    mainCamera.cullingMask &= ~engine::Camera::LayerBit(CharacterScroller::CAROUSEL_LAYER);

    engine::GameObject* cameraObject = scroller.gameObject()->CreateChild("CarouselCamera");
    cameraObject->transform()->SetPosition(ROW_CENTRE +
                                           engine::Vector3(0.0f, CAMERA_HEIGHT, -CAMERA_DISTANCE));
    cameraObject->transform()->SetRotation(engine::Euler(CAMERA_PITCH, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->depth = mainCamera.depth + 1.0f;
    camera->cullingMask = engine::Camera::LayerBit(CharacterScroller::CAROUSEL_LAYER);
    camera->clearFlags = engine::ClearMode::SkyGradient;
    camera->fieldOfView = CAMERA_FOV;
    camera->fixedAspect = mainCamera.fixedAspect;
    camera->skyTopColor = runEnvironment.record.skyboxTopColor;
    camera->skyBottomColor = runEnvironment.record.skyboxBottomColor;

    engine::MaterialTable* materials = engine::Engine::Current().Service<engine::MaterialTable>();
    if (materials == nullptr) return;
    const engine::MaterialId sky = materials->Add(SKY_MATERIAL);
    // The material outlives the scene: every load sets it back to the run's sky.
    materials->SetColor(sky, engine::MaterialTable::COLOR, runEnvironment.record.skyboxTopColor);
    materials->SetColor(sky, engine::MaterialTable::COLOR2,
                        runEnvironment.record.skyboxBottomColor);
    mainCamera.skyMaterial = sky;
    camera->skyMaterial = sky;
    scroller.skyboxMaterial = sky;
    for (engine::GameObject* human : humanTemplates) {
        engine::Transform* tf = human->transform();
        for (int i = 0; i < tf->childCount(); ++i) {
            auto* renderer = tf->GetChild(i)->gameObject()->GetComponent<engine::MeshRenderer>();
            if (renderer != nullptr && !renderer->modelName.empty())
                renderer->material = materials->Add(renderer->modelName);
        }
    }
}

}  // namespace content
