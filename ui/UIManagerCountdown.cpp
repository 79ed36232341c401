// UIManager: the captured vehicle's countdown and the vehicle zombies it switches on and off.
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "player/PlayerController.h"
#include "ui/UIManager.h"

void UIManager::ActiveLimitTime(float time) {
    limitTime = time;
    if (limitTimeText) limitTimeText->gameObject()->SetActive(true);
    isActiveVehicleZombie = true;
    _limitTimeRoutine = StartRoutine(CalculatingLimitTime());
}

void UIManager::SetLimitTimeOff() {
    if (limitTimeText) limitTimeText->gameObject()->SetActive(false);
}

void UIManager::StopCalculatingLimitTime() {
    limitTime = 0.0f;
    StopRoutine(_limitTimeRoutine);
    _limitTimeRoutine = {};
}

// One step at once, then one after each physics step.
engine::Routine UIManager::CalculatingLimitTime() {
    while (true) {
        if (limitTimeText) limitTimeText->text = std::to_string(static_cast<int>(limitTime));
        limitTime -= engine::Time::fixedDeltaTime();
        GameManager* manager = GameManager::Instance();
        if (isActiveVehicleZombie) {
            // The drops ahead of the vehicle begin with fewer than 14 s left...
            if (limitTime < 14.0f) {
                isActiveVehicleZombie = false;
                if (manager) manager->ActiveVehicleZombie(true);
            }
        } else if (manager && manager->GetActiveVehicleZombie() && limitTime < 3.0f) {
            // ... and stop in the last 3 s, so the player gets out onto a clear street.
            manager->ActiveVehicleZombie(false);
        }
        if (limitTime < 0.0f) {
            if (manager && manager->playerController) manager->playerController->CheckVehiclePos();
            if (limitTimeText) limitTimeText->gameObject()->SetActive(false);
            co_return;
        }
        co_await engine::NextFixedStep{};
    }
}
