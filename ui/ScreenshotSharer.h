// The game-over capture: the picture of the run's last view, the report of a new best score,
// then the game-over screen.
#pragma once

#include <memory>
#include <string>

#include "common/GameServicesPlatform.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ProgramStatic.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

// One sharer lives for the whole program (the first wins, later copies remove themselves), so
// the render target and the picture are made at the first capture and reused by every later one.
class ScreenshotSharer : public engine::ComponentOf<ScreenshotSharer> {
  public:
    static ScreenshotSharer* Instance() { return _instance; }

    // The share panel is never offered.
    bool disableSharing = false;
    // The leaderboard every score report goes to (a product setting).
    std::string leaderboardId;

    // The last captured picture (24-bit RGB, no mipmaps); null before the first capture.
    const engine::Texture2D* CapturedScreenshot() const { return _capturedScreenshot.get(); }

    // Starts the capture on the sharer, as the ads wrapper does after an interstitial.
    void SetCRCaptureScreenshot();
    // Waits until the frame is drawn, draws the main camera once more into an off-screen
    // picture, reports a new best score, and ends by showing the game-over screen.
    engine::Routine CRCaptureScreenshot();

    // Raised when a picture has been captured; the session's trace listens.
    static inline engine::ProgramStatic<engine::Event<>> Captured;

    void Awake() override;
    void OnDestroy() override;

  private:
    void RenderTextureToScreenshot(engine::RenderTexture& rt);
    // Reports the score when it is a new best; the display opens when the report is accepted.
    void SetLeaderBoard();

    static inline engine::ProgramStatic<ScreenshotSharer*> _instance;

    // Shared by a copy of the object, which removes itself anyway.
    std::shared_ptr<engine::RenderTexture> tempRT;
    std::shared_ptr<engine::Texture2D> _capturedScreenshot;
    // Made at the first report and reused by every later one.
    GameServicesPlatform::Completion _reportCallback;
};
