// The board over real HTTP against a server that answers in every bad way: it ends off, not
// built, or built as the cache allows, the game plays on, and nothing is written outside the
// cache folder.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/ScheduledCalls.h"
#include "engine/World.h"
#include "engine/backends/desktop/CurlHttpClient.h"
#include "engine/ui/RawImage.h"
#include "tests/services/BoardFixture.h"
#include "tests/support/HostileServer.h"
#include "tests/support/TestPictures.h"

namespace boardtest {
namespace {

using engine::testing::HostileServer;
using Fault = HostileServer::Fault;
using Clock = std::chrono::steady_clock;

enum class Ends {
    Off,        // the board switched itself off
    NotBuilt,   // the board stays on but shows nothing, and nothing more is scheduled
    Shown,      // every picture in its place
    EmptySlot,  // shown, with the bad picture's slot left empty
};

constexpr int VERSION = 4;

// data/WebViewData/ and then the document's name or a key followed by ".jpg".
bool IsCacheName(const std::string& file) {
    const std::string folder = "data/WebViewData/";
    if (file.rfind(folder, 0) != 0) return false;
    const std::string name = file.substr(folder.size());
    if (name == "webViewLinkData.csv") return true;
    const size_t dot = name.find(".jpg");
    return dot != std::string::npos && dot > 0 && dot + 4 == name.size() &&
           std::all_of(name.begin(), name.begin() + static_cast<long>(dot),
                       [](char c) { return c >= '0' && c <= '9'; });
}

class BoardHostileTest : public BoardTest {
  protected:
    static std::unique_ptr<engine::CurlHttpClient> QuickClient() {
        engine::CurlHttpClient::Options options;
        options.connectTimeoutMs = 500;
        options.totalTimeoutMs = 500;
        options.lowSpeedBytesPerSecond = 100;
        options.lowSpeedSeconds = 1;
        options.maxBodyBytes = 1u << 20;
        options.loopbackCounts = true;
        return std::make_unique<engine::CurlHttpClient>(options);
    }

    // A well-behaved service of 12 games, which each row then spoils in its own way.
    void ServeGoodService() {
        server.Serve("/moregames/ver.html", std::to_string(VERSION) + "\r\n");
        server.Serve("/moregames/adsinfo_4.csv", Document(12, server.Url("")));
        for (int key = 0; key < 12; ++key)
            server.Serve("/moregames/" + std::to_string(key) + ".png", PictureBytes(key));
    }

    bool BoardIdle() {
        const BoardAdsVantrel& b = board();
        for (const auto& call : engine::CurrentWorld().scheduledCalls().entries()) {
            if (call.owner == &b && !call.cancelled) return false;
        }
        return session->http().PendingCount() == 0 && b.RunningRoutineCount() == 0;
    }

    // Plays until the board has finished one way or another, or a few seconds have passed.
    void RunUntilSettled() {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(12);
        while (Clock::now() < deadline) {
            Frames(1);
            if (!BoardOn() || (board().isDown && BoardIdle())) return;
            // Shown once and nothing left to wait for: nothing can start it again.
            if (!board().bIsFirst && BoardIdle()) return;
            if (session->http().PendingCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "the board was still busy after 12 s";
    }

    HostileServer server;
};

// The table runs in parts, so that ctest spreads its sessions over the cores.
class BoardHostileTableTest : public BoardHostileTest, public ::testing::WithParamInterface<int> {
  protected:
    static constexpr int PARTS = 4;
};

TEST_P(BoardHostileTableTest, EveryBadAnswerEndsTheBoardSafely) {
    const auto good = [&](int count) { return Document(count, server.Url("")); };
    const auto line = [&](const std::string& key, const std::string& picture) {
        return "Game," + key + "," + picture + ",https://games.example/" + key + "\r\n";
    };
    const auto withLine = [&](const std::string& extra) { return good(9) + extra; };
    std::string bigLine = good(9) + "Huge,9," + std::string(10u << 20, 'x') + ",https://x/\r\n";
    std::string crOnly = good(12);
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    std::string lfOnly = Document(12, server.Url(""), "\n");
    std::string filePicture = good(12);
    const std::string firstPicture = server.Url("/moregames/0.png");
    filePicture.replace(filePicture.find(firstPicture), firstPicture.size(), "file:///etc/passwd");
    std::vector<std::uint8_t> truncated = engine::testing::Gradient(32, 32, 3).EncodePng();
    truncated.resize(truncated.size() / 2);
    std::vector<std::uint8_t> png = engine::testing::Gradient(1, 1, 3).EncodePng();
    // The header declares 100000 x 100000; the checksum is left wrong as a forger might.
    png[16] = 0, png[17] = 1, png[18] = 0x86, png[19] = 0xA0;
    png[20] = 0, png[21] = 1, png[22] = 0x86, png[23] = 0xA0;

    const std::string csv = "/moregames/adsinfo_4.csv";
    const std::string ver = "/moregames/ver.html";
    // Each row spoils the good service in one way and gives the game the service's address.
    using Spoil = std::function<std::string()>;
    const auto serve = [&](const std::string& path, std::string body, int status = 200) -> Spoil {
        return [&, path, body = std::move(body), status] {
            server.Serve(path, body, status);
            return server.Url("");
        };
    };
    const auto misbehave = [&](const std::string& path, Fault fault) -> Spoil {
        return [&, path, fault] {
            server.Misbehave(path, fault);
            return server.Url("");
        };
    };
    const auto redirect = [&](const std::string& path, const std::string& to) -> Spoil {
        return [&, path, to] {
            server.Redirect(path, to);
            return server.Url("");
        };
    };
    const auto forget = [&](const std::string& path) -> Spoil {
        return [&, path] {
            server.Forget(path);
            return server.Url("");
        };
    };
    const struct Row {
        const char* name;
        Spoil spoil;  // returns the base address the game is given
        Ends ends;
        bool cached = false;  // an earlier start left version 3 and its pictures
    } rows[] = {
        {"connection refused", [&] { return HostileServer::RefusedUrl(""); }, Ends::Off},
        {"accepts and never answers", [&] { return server.SilentUrl(""); }, Ends::Off},
        {"version 404", forget(ver), Ends::Off},
        {"version 500", serve(ver, "oops", 500), Ends::Off},
        {"version 500 with a cache", serve(ver, "oops", 500), Ends::Shown, true},
        {"version one byte a second", misbehave(ver, Fault::Slow), Ends::Off},
        {"version redirected to file:", redirect(ver, "file:///etc/passwd"), Ends::Off},
        {"version in a redirect loop", redirect(ver, ver), Ends::Off},
        {"version not a number", serve(ver, "<html>4</html>"), Ends::NotBuilt},
        {"version negative", serve(ver, "-3"), Ends::NotBuilt},
        {"version of 40 digits", serve(ver, std::string(40, '7')), Ends::NotBuilt},
        {"document cut short", misbehave(csv, Fault::CutChunked), Ends::Off},
        {"document shorter than declared", misbehave(csv, Fault::ShortOfDeclared), Ends::Off},
        {"document without end", misbehave(csv, Fault::Endless), Ends::Off},
        {"document with a 10 MB line", serve(csv, bigLine), Ends::Off},
        {"document with CR only", serve(csv, crOnly), Ends::NotBuilt},
        {"document with LF only", serve(csv, lfOnly), Ends::Shown},
        {"entry of 2 fields", serve(csv, withLine("Game,9\r\n")), Ends::NotBuilt},
        {"entry of 3 fields", serve(csv, withLine("Game,9,http://x/9.png\r\n")), Ends::NotBuilt},
        {"repeated key", serve(csv, withLine(line("2", "http://x/2.png"))), Ends::NotBuilt},
        {"keys not 0 to N-1", serve(csv, withLine(line("12", "http://x/12.png"))), Ends::NotBuilt},
        {"fewer than 9 entries", serve(csv, good(8)), Ends::NotBuilt},
        {"a key of ../../x", serve(csv, withLine(line("../../x", server.Url("/moregames/1.png")))),
         Ends::NotBuilt},
        {"a picture address of file:", serve(csv, filePicture), Ends::Off},
        {"a picture that is HTML", serve("/moregames/0.png", "<html>no picture</html>"),
         Ends::EmptySlot},
        {"a truncated PNG",
         serve("/moregames/0.png", std::string(truncated.begin(), truncated.end())),
         Ends::EmptySlot},
        {"a PNG declaring 100000x100000",
         serve("/moregames/0.png", std::string(png.begin(), png.end())), Ends::EmptySlot},
        {"a picture 404", forget("/moregames/0.png"), Ends::Off},
    };

    const int count = static_cast<int>(std::size(rows));
    for (int index = GetParam(); index < count; index += PARTS) {
        const Row& row = rows[index];
        SCOPED_TRACE(row.name);
        ServeGoodService();
        const std::string base = row.spoil();
        root = temp / ("row" + std::to_string(index));
        storedBefore.clear();
        if (row.cached) {
            storedBefore.push_back({"webView_Version", 3});
            std::filesystem::create_directories(Cache());
            std::ofstream(Cache() / "webViewLinkData.csv") << Document(9, server.Url(""));
            for (int key = 0; key < 9; ++key)
                std::ofstream(Cache() / (std::to_string(key) + ".jpg"), std::ios::binary)
                    << PictureBytes(key);
        }
        StartBoard(base, QuickClient());
        RunUntilSettled();

        switch (row.ends) {
            case Ends::Off:
                EXPECT_FALSE(BoardOn());
                break;
            case Ends::NotBuilt:
                EXPECT_TRUE(BoardOn());
                EXPECT_FALSE(board().isDown);
                EXPECT_TRUE(BoardIdle()) << "nothing more is scheduled";
                break;
            case Ends::Shown:
            case Ends::EmptySlot:
                EXPECT_TRUE(Shown());
                EXPECT_EQ(board().verticalRawImage[0]->texture == engine::NO_TEXTURE,
                          row.ends == Ends::EmptySlot);
                for (size_t i = 1; i < 9; ++i)
                    EXPECT_NE(board().verticalRawImage[i]->texture, engine::NO_TEXTURE);
                break;
        }
        if (std::string(row.name).rfind("version", 0) == 0 && row.ends == Ends::NotBuilt) {
            EXPECT_FALSE(store->HasKey("webView_Version"));
        }
        // Only the document and key-named pictures, only in the cache folder.
        EXPECT_EQ(FilesOutsideCache(), std::vector<std::string>{});
        for (const std::string& file : FilesWritten()) {
            if (file != "config.json") {
                EXPECT_TRUE(IsCacheName(file)) << file;
            }
        }
        // The game plays on.
        manager().StartGame();
        Frames(30);
        EXPECT_EQ(manager().GameState(), GameState::Playing);
        session.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, BoardHostileTableTest, ::testing::Range(0, 4));

}  // namespace
}  // namespace boardtest
