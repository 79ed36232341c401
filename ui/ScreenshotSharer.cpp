// The game-over capture.
#include "ui/ScreenshotSharer.h"

#include "common/ServiceSingleton.h"
#include "common/Social.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "game/GameManager.h"
#include "ui/ScoreManager.h"
#include "ui/UIManager.h"

// Takes the game-over picture and then brings up the game-over screen. The capture is a routine:
// it waits for the end of the frame, renders the main camera into an off-screen target, copies
// those pixels into a texture, raises Captured, reports a new best score and calls the UI manager
// last. The order matters, because listeners of Captured and the game-over screen both find the
// finished picture in place. A missing camera does not stop the flow.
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
    // Everything of the frame is drawn by its end.
    co_await engine::EndOfFrame{};
    if (!tempRT) {
        tempRT = std::make_shared<engine::RenderTexture>(engine::Screen::width(),
                                                         engine::Screen::height(), 24);
    } else {
        tempRT->DiscardContents();
    }
    // Only the main camera's view goes into the picture: the UI is drawn over the screen, not
    // by the camera.
    engine::Camera* camera = engine::Camera::main();
    if (camera != nullptr && tempRT->Created()) {
        // The camera's own target and size are put back after the extra render; otherwise it would
        // go on drawing into tempRT in later frames.
        const engine::RenderTargetId kept = camera->targetTexture();
        const int keptWidth = camera->targetWidth();
        const int keptHeight = camera->targetHeight();
        camera->SetTargetTexture(tempRT->id(), tempRT->width(), tempRT->height());
        camera->Render();
        camera->SetTargetTexture(kept, keptWidth, keptHeight);
    } else if (camera == nullptr) {
        engine::Debug::Log("ScreenshotSharer: no main camera; the picture stays black");
    }
    RenderTextureToScreenshot(*tempRT);
}

void ScreenshotSharer::RenderTextureToScreenshot(engine::RenderTexture& rt) {
    // ReadPixels is given no source and reads the active target, so rt has to be active before the
    // copy and is released after it.
    engine::RenderTexture::active = &rt;
    if (!_capturedScreenshot) {
        _capturedScreenshot = std::make_shared<engine::Texture2D>(
            rt.width(), rt.height(), engine::Texture2D::Format::RGB24, false);
    }
    _capturedScreenshot->ReadPixels(0, 0, rt.width(), rt.height(), 0, 0);
    _capturedScreenshot->Apply();
    engine::RenderTexture::active = nullptr;
    Captured.Raise();

    SetLeaderBoard();
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr && manager->uiManager != nullptr) manager->uiManager->ShowGameOverUI();
}

void ScreenshotSharer::SetLeaderBoard() {
    const ScoreManager* scores = ScoreManager::Instance();
    if (scores == nullptr || !scores->HasNewHighScore()) return;
    // The callback captures nothing, so it holds no pointer that could go stale before the answer
    // comes.
    if (!_reportCallback) {
        // The display opens over whatever screen is up when the answer comes.
        _reportCallback = [](bool success) {
            if (success) Social::ShowLeaderboardUI();
        };
    }
    Social::ReportScore(scores->Score(), leaderboardId, _reportCallback);
}
