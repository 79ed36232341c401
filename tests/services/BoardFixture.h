// The real scene with the board pointed at a promotion service, its cache in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/backends/null/RecordingUrlOpener.h"
#include "engine/render/Picture.h"
#include "services/BoardAdsVantrel.h"
#include "tests/game/SceneFixture.h"
#include "tests/support/TempDir.h"

namespace boardtest {

inline constexpr const char* BASE = "http://promo.test";

// A picture of one flat colour, as the service would send it.
inline std::string PictureBytes(int key, int width = 8, int height = 8) {
    engine::Picture picture(width, height, 3);
    picture.Fill({static_cast<std::uint8_t>(key * 11), static_cast<std::uint8_t>(255 - key * 7),
                  static_cast<std::uint8_t>(key * 3), 255});
    const std::vector<std::uint8_t> png = picture.EncodePng();
    return std::string(png.begin(), png.end());
}

// A document of `count` entries, lines ended by `eol`, the last line with one too.
inline std::string Document(int count, const std::string& base, const std::string& eol = "\r\n") {
    std::string text = "title,key,picture,link" + eol;
    for (int key = 0; key < count; ++key) {
        text += "Game " + std::to_string(key) + "," + std::to_string(key) + "," + base +
                "/moregames/" + std::to_string(key) + ".png,https://games.example/" +
                std::to_string(key) + eol;
    }
    return text;
}

class BoardTest : public gametest::SceneTest {
  protected:
    void TearDown() override {
        session.reset();
        gametest::SceneTest::TearDown();
    }

    std::filesystem::path DataDir() const { return root / "data"; }
    std::filesystem::path Cache() const { return DataDir() / "WebViewData"; }

    // The scene with the board's service at `base`; `http` answers for it when given.
    void StartBoard(const std::string& base, std::unique_ptr<engine::HttpClient> http) {
        std::filesystem::create_directories(root);
        const std::filesystem::path config = root / "config.json";
        std::ofstream(config) << "{\"crossPromotionBaseUrl\": \"" << base << "\"}";
        app::Options options;
        options.configFile = config.string();
        options.dataDir = DataDir().string();
        options.headless = true;
        options.traceFile = traceFile;
        session = std::make_unique<app::GameSession>(options);
        auto owned = std::make_unique<engine::MemorySettingsStore>(storedBefore);
        store = owned.get();
        session->UseSettingsStore(std::move(owned));
        session->UseHttpClient(std::move(http));
        std::string error;
        ASSERT_TRUE(session->Init(error)) << error;
    }

    BoardAdsVantrel& board() {
        BoardAdsVantrel* b = BoardAdsVantrel::Instance();
        if (b == nullptr) {
            // Switched off: Instance finds only active boards, the scene still holds it.
            for (const auto& object : session->engine().world().roots()) {
                if (auto* found = object->GetComponent<BoardAdsVantrel>()) return *found;
            }
        }
        EXPECT_NE(b, nullptr);
        return *b;
    }
    bool BoardOn() { return board().gameObject()->activeSelf(); }
    bool Shown() {
        return BoardOn() && board().isDown && !board().hiddenByPlayer() &&
               (board().small_ImagePanel[1]->activeSelf() ||
                board().small_ImagePanel[2]->activeSelf());
    }

    // Every file under the scratch folder, relative to it.
    std::vector<std::string> FilesWritten() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), root).string());
        }
        return files;
    }
    // Files outside the cache folder, the test's own config left out.
    std::vector<std::string> FilesOutsideCache() const {
        std::vector<std::string> outside;
        for (const std::string& file : FilesWritten()) {
            if (file != "config.json" && file.rfind("data/WebViewData/", 0) != 0)
                outside.push_back(file);
        }
        return outside;
    }

    void WriteCache(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(Cache());
        std::ofstream(Cache() / name, std::ios::binary) << bytes;
    }

    engine::testing::TempDir temp;
    // Where the session writes its trace, when a test wants one (outside `root`).
    std::string traceFile;
    // Where this session's config and data folder go; a table of runs gives each its own.
    std::filesystem::path root = temp.Path();
};

}  // namespace boardtest
