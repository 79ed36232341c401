// The game-over capture: the picture of the run's last view, then the game-over screen.
#pragma once

#include "engine/Component.h"
#include "engine/ProgramStatic.h"
#include "engine/render/RenderFrame.h"

// One sharer lives for the whole program (the first wins, later copies remove themselves), so
// the picture is kept from run to run.
class ScreenshotSharer : public engine::ComponentOf<ScreenshotSharer> {
  public:
    static ScreenshotSharer* Instance() { return _instance; }

    // The share panel is never offered.
    bool disableSharing = false;

    // The last captured picture; none until the main camera's view is drawn into one.
    engine::TextureId CapturedScreenshot() const { return _capturedScreenshot; }

    // Starts the capture on the sharer, as the ads wrapper does after an interstitial.
    void SetCRCaptureScreenshot();
    // Waits until the frame is drawn, captures, and ends by showing the game-over screen.
    engine::Routine CRCaptureScreenshot();

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::ProgramStatic<ScreenshotSharer*> _instance;

    engine::TextureId _capturedScreenshot = engine::NO_TEXTURE;
};
