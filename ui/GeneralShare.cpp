// The text share through the engine's share target.
#include "ui/GeneralShare.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/platform/ShareTarget.h"
#include "engine/render/Texture2D.h"
#include "ui/ScreenshotSharer.h"
#include "ui/Toast.h"

// Hands the text and the run's captured picture to the platform's share target, then shows a toast
// worded from what came back. The title is used only in that toast. Without a share target it logs
// and ends, with no toast.
void GeneralShare::shareText(const std::string& title, const std::string& text) {
    engine::ShareTarget* target = engine::Engine::Current().Service<engine::ShareTarget>();
    if (target == nullptr) {
        engine::Debug::Log("GeneralShare: nothing to share with on this system");
        return;
    }
    const ScreenshotSharer* sharer = ScreenshotSharer::Instance();
    const engine::Texture2D* picture = sharer != nullptr ? sharer->CapturedScreenshot() : nullptr;
    // An empty Picture goes along when there is no sharer or no screenshot, so the text is still
    // shared.
    const bool handedOn =
        target->Share(text, picture != nullptr ? picture->pixels() : engine::Picture{});
    const std::filesystem::path file = target->LastPictureFile();
    std::string message;
    if (!handedOn && file.empty()) {
        message = "Sharing did not work this time";
    } else if (file.empty()) {
        message = fmt::format("\"{}\" copied to the clipboard", title);
    } else {
        // The toast names the file without its folder.
        message = fmt::format("\"{}\" copied to the clipboard\nPicture saved as {}", title,
                              file.filename().string());
    }
    Toast::Show(message);
}
