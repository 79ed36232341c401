// The desktop's services: SQLite beside the settings, libcurl, SDL's decoder and clipboard, the
// system's URL handler and the pictures folder.
#include "app/PlatformServices.h"
#include "engine/backends/desktop/CurlHttpClient.h"
#include "engine/backends/desktop/DesktopShareTarget.h"
#include "engine/backends/desktop/SdlClipboard.h"
#include "engine/backends/desktop/SdlImageDecoder.h"
#include "engine/backends/desktop/SqliteScoreTable.h"
#include "engine/backends/desktop/SqliteSettingsStore.h"
#include "engine/backends/desktop/XdgUrlOpener.h"
#include "engine/files/DataDir.h"

namespace app::platform {

// Picks the desktop implementation behind the engine interfaces, so callers work with the
// interface alone. The Open and Make functions pass ownership to the caller. Order matters in two
// places: scores are opened from an already opened settings store, and the share target is built
// on an existing clipboard.
std::unique_ptr<engine::SettingsStore> OpenSettings(const engine::DataDir& dir) {
    return std::make_unique<engine::SqliteSettingsStore>(
        dir.File(engine::SqliteSettingsStore::FILE_NAME));
}

// Scores go into the file the settings store already uses. A store of another kind, or one that is
// not persistent, gives null, and GameSession then falls back to a score table in memory.
std::unique_ptr<engine::ScoreTable> OpenScores(const engine::SettingsStore& settings) {
    const auto* sqlite = dynamic_cast<const engine::SqliteSettingsStore*>(&settings);
    if (sqlite == nullptr || !sqlite->IsPersistent()) return nullptr;
    return std::make_unique<engine::SqliteScoreTable>(sqlite->File());
}

std::unique_ptr<engine::UrlOpener> MakeUrlOpener() {
    return std::make_unique<engine::XdgUrlOpener>();
}

std::unique_ptr<engine::HttpClient> MakeHttpClient() {
    return std::make_unique<engine::CurlHttpClient>();
}

void NoteCrossPromotionServer(engine::HttpClient& client, std::string_view baseUrl) {
    // A client of another kind, such as one handed in through UseHttpClient, is left as it is.
    if (auto* curl = dynamic_cast<engine::CurlHttpClient*>(&client)) {
        curl->SetLoopbackCounts(engine::CurlHttpClient::IsLoopbackUrl(baseUrl));
    }
}

std::filesystem::path SoundCacheFolder(const engine::DataDir& dir) {
    return dir.Path();
}

std::unique_ptr<engine::ImageDecoder> MakeImageDecoder() {
    return std::make_unique<engine::SdlImageDecoder>();
}

std::unique_ptr<engine::Clipboard> MakeClipboard() {
    return std::make_unique<engine::SdlClipboard>();
}

std::unique_ptr<engine::ShareTarget> MakeShareTarget(engine::Clipboard& clipboard,
                                                     std::string_view picturesFolder) {
    // With std::filesystem's `/`, an absolute picturesFolder would replace the user's folder
    // instead of extending it.
    return std::make_unique<engine::DesktopShareTarget>(
        clipboard, engine::DesktopShareTarget::UserPicturesFolder() / picturesFolder);
}

}  // namespace app::platform
