// The services a session makes for itself when its runner gives it none. The desktop program
// links the desktop's (app/DesktopServices.cpp), the page the browser's (app/web/WebServices.cpp).
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {
class Clipboard;
class DataDir;
class HttpClient;
class ImageDecoder;
class ScoreTable;
class SettingsStore;
class ShareTarget;
class UrlOpener;
}  // namespace engine

namespace app::platform {

// The store kept in the data folder (a usable one: the caller falls back to memory otherwise).
std::unique_ptr<engine::SettingsStore> OpenSettings(const engine::DataDir& dir);
// Reported scores kept beside those settings, for good; null when the settings are not kept,
// and the caller keeps them in memory.
std::unique_ptr<engine::ScoreTable> OpenScores(const engine::SettingsStore& settings);
std::unique_ptr<engine::UrlOpener> MakeUrlOpener();
std::unique_ptr<engine::HttpClient> MakeHttpClient();
// A promotion service on this machine is reachable with no other network up.
void NoteCrossPromotionServer(engine::HttpClient& client, std::string_view baseUrl);
std::unique_ptr<engine::ImageDecoder> MakeImageDecoder();
// Where the synthesized sounds are kept between starts; empty where a file there would live no
// longer than the page, which makes them anew at every load anyway.
std::filesystem::path SoundCacheFolder(const engine::DataDir& dir);
std::unique_ptr<engine::Clipboard> MakeClipboard();
// Shares through the clipboard and, where pictures are kept as files, the folder named so
// beside the user's other pictures.
std::unique_ptr<engine::ShareTarget> MakeShareTarget(engine::Clipboard& clipboard,
                                                     std::string_view picturesFolder);

}  // namespace app::platform
