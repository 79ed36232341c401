// The browser's services: local storage for settings and scores, fetch, the browser's picture
// decoder, a new tab for links, and the clipboard and share sheet.
#include "app/PlatformServices.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/backends/storage/StorageScoreTable.h"
#include "engine/backends/storage/StorageSettingsStore.h"
#include "engine/backends/web/BrowserImageDecoder.h"
#include "engine/backends/web/BrowserShare.h"
#include "engine/backends/web/BrowserUrlOpener.h"
#include "engine/backends/web/FetchHttpClient.h"
#include "engine/backends/web/LocalStorage.h"

namespace app::platform {

std::unique_ptr<engine::SettingsStore> OpenSettings(const engine::DataDir&) {
    bool memory = false;
    std::shared_ptr<engine::KeyValueStorage> storage = engine::LocalStorage::Open(&memory);
    if (memory) {
        auto store = std::make_unique<engine::MemorySettingsStore>();
        store->standsInForAFile = true;
        return store;
    }
    return std::make_unique<engine::StorageSettingsStore>(std::move(storage));
}

std::unique_ptr<engine::ScoreTable> OpenScores(const engine::SettingsStore& settings) {
    if (dynamic_cast<const engine::StorageSettingsStore*>(&settings) == nullptr ||
        !settings.KeepsWrites())
        return nullptr;
    return std::make_unique<engine::StorageScoreTable>(engine::LocalStorage::Open());
}

std::filesystem::path SoundCacheFolder(const engine::DataDir&) {
    return {};
}

std::unique_ptr<engine::UrlOpener> MakeUrlOpener() {
    return std::make_unique<engine::BrowserUrlOpener>();
}

std::unique_ptr<engine::HttpClient> MakeHttpClient() {
    return std::make_unique<engine::FetchHttpClient>();
}

// The browser knows for itself whether the page's server is reachable.
void NoteCrossPromotionServer(engine::HttpClient&, std::string_view) {}

std::unique_ptr<engine::ImageDecoder> MakeImageDecoder() {
    return std::make_unique<engine::BrowserImageDecoder>();
}

std::unique_ptr<engine::Clipboard> MakeClipboard() {
    return std::make_unique<engine::BrowserClipboard>();
}

// The page keeps no picture files: a shared picture goes to the share sheet or a download.
std::unique_ptr<engine::ShareTarget> MakeShareTarget(engine::Clipboard& clipboard,
                                                     std::string_view) {
    return std::make_unique<engine::BrowserShareTarget>(clipboard);
}

}  // namespace app::platform
