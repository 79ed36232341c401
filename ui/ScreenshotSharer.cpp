// The game-over capture.
#include "ui/ScreenshotSharer.h"

#include "common/ServiceSingleton.h"
#include "game/GameManager.h"
#include "ui/UIManager.h"

void ScreenshotSharer::Awake() {
    BecomeServiceInstance(_instance, this);
}

void ScreenshotSharer::OnDestroy() {
    ReleaseServiceInstance(_instance, this);
}

void ScreenshotSharer::SetCRCaptureScreenshot() {
    StartRoutine(CRCaptureScreenshot());
}

engine::Routine ScreenshotSharer::CRCaptureScreenshot() {
    // Everything of the frame is drawn by its end. Drawing the main camera into an off-screen
    // picture and reporting a new best score belong between this wait and the screen below;
    // until they do, CapturedScreenshot stays empty and the share panel says so.
    co_await engine::EndOfFrame{};
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr && manager->uiManager != nullptr) manager->uiManager->ShowGameOverUI();
}
