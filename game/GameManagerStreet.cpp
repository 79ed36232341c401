// GameManager: building the street of a run.
#include <cassert>

#include "game/GameManager.h"
#include "ui/ScoreManager.h"

void GameManager::DoPrepareGame() {
    ScoreManager* score = ScoreManager::Instance();
    assert(score && "GameManager: the scene must hold a ScoreManager");
    score->Reset();
}
