// PlayerController: start-up, the run start, the events and death.
#include "player/PlayerController.h"

#include <fmt/format.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "ui/HumanManager.h"

void PlayerController::OnEnable() {
    _gameState.Watch(
        [this](GameState newState, GameState oldState) { OnGameStateChanged(newState, oldState); });
}

void PlayerController::OnDisable() {
    _gameState.Stop();
}

void PlayerController::Start() {
    ShowSelectedHuman();
    isPlayer = true;
    isLeftSpeed = false;
    isUpSpeed = true;
    // A player built without a figure (bare test objects) animates nothing and has no box.
    animator = main ? main->GetComponent<engine::Animator>() : nullptr;
    mainCollider = main ? main->GetComponent<engine::BoxCollider>() : nullptr;
    currentSpeedFactor = 0.0f;
    turnRightSpeed = turnDownSpeed = turnLeftSpeed = turnUpSpeed = 0.0f;
    // Room for the vehicle the player boards, which rides as its child.
    gameObject()->ReserveChildren(gameObject()->children().size() + 4);
}

// The figure's children are the human models in the order of the human templates; a template
// marks its own model by being the one child it keeps active.
void PlayerController::ShowSelectedHuman() {
    if (main == nullptr) return;
    engine::Transform* figure = main->transform();
    for (int i = 0; i < figure->childCount(); ++i)
        figure->GetChild(i)->gameObject()->SetActive(false);

    HumanManager* humans = HumanManager::Instance;
    if (humans == nullptr || humans->humans.empty()) return;
    int index = humans->CurrentHumanIndex();
    engine::Debug::Log(fmt::format("CurrentHumanIndex = {}", index));
    if (index < 0 || static_cast<size_t>(index) >= humans->humans.size()) {
        // The carousel stores only indices of the list; a stale store shows the first human.
        engine::Debug::LogWarning(
            fmt::format("PLAYER: stored human {} is not among the {} humans; showing the first",
                        index, humans->humans.size()));
        index = 0;
    }
    const engine::GameObject* currentPlayer = humans->humans[static_cast<size_t>(index)];
    engine::Debug::Log(fmt::format("currentPlayer.name = {}", currentPlayer->name));

    const engine::Transform* models = currentPlayer->transform();
    for (int i = 0; i < models->childCount(); ++i) {
        const engine::GameObject* model = models->GetChild(i)->gameObject();
        if (!model->activeSelf()) continue;
        if (i >= figure->childCount()) return;
        engine::GameObject* shown = figure->GetChild(i)->gameObject();
        const auto* source = model->GetComponent<engine::MeshRenderer>();
        auto* target = shown->GetComponent<engine::MeshRenderer>();
        if (source != nullptr && target != nullptr) target->material = source->material;
        shown->SetActive(true);
        return;
    }
}

void PlayerController::OnGameStateChanged(GameState newState, GameState oldState) {
    // Only the menu's start begins a run; the end of an edge warning is no new start.
    if (newState != GameState::Playing || oldState != GameState::Prepare) return;
    streetMode = StreetMode::STREET_DOWN;
    if (animator) animator->SetFloat("Speed_f", 0.5f);
    Invoke("SetRunSpeed", 1.0f, [this] { SetRunSpeed(); });
    StartRoutine(IncreaseSpeed());
    if (StartRun.HasHandlers()) StartRun.Raise();
}

void PlayerController::SetRunSpeed() {
    if (animator) animator->SetFloat("Speed_f", 1.0f);
}

void PlayerController::SetPlayerBox(bool isEnable) {
    if (mainCollider) mainCollider->SetEnabled(isEnable);
}

void PlayerController::Die(DeathCause cause) {
    if (isDead) return;
    isDead = true;
    deathCause = cause;
    if (PlayerDied.HasHandlers()) PlayerDied.Raise();
    StopAllRoutines();
}
