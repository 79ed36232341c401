// The game's program-wide state put back as a fresh program has it.
#include "content/ProgramStatics.h"

#include "game/GameManager.h"
#include "player/PlayerController.h"
#include "player/PreCrashDetector.h"
#include "services/GoogleAds.h"
#include "services/GoogleService.h"
#include "ui/AppInfo.h"
#include "ui/CoinManager.h"
#include "ui/DailyRewardController.h"
#include "ui/HumanManager.h"
#include "ui/ScoreManager.h"
#include "ui/ScreenshotSharer.h"
#include "ui/SoundManager.h"
#include "ui/VehicleManager.h"

namespace content {

// Resets the statics of the game, player, interface and service classes by calling each class's
// own ResetStatics in turn, keeping no state here, so a class that gains program-wide state needs
// its call in this list or its values survive into the next session of the same process.
void ResetProgramStatics() {
    GameManager::ResetStatics();
    PlayerController::ResetStatics();
    PreCrashDetector::ResetStatics();
    ScoreManager::ResetStatics();
    CoinManager::ResetStatics();
    SoundManager::ResetStatics();
    HumanManager::ResetStatics();
    VehicleManager::ResetStatics();
    DailyRewardController::ResetStatics();
    AppInfo::ResetStatics();
    GoogleService::ResetStatics();
    GoogleAds::ResetStatics();
    ScreenshotSharer::ResetStatics();
}

}  // namespace content
