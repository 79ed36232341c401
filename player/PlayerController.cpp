// The player.
#include "player/PlayerController.h"

void PlayerController::ResetStatics() {
    PlayerDied.Clear();
    PlayerHeadingAnEdge.Clear();
    StartRun.Clear();
}
