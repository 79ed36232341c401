// The more-games board in the real scene, its service answered from a table.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <numeric>
#include <set>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/backends/null/RecordingUrlOpener.h"
#include "engine/backends/null/TableHttpClient.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "services/BoardAdsVantrel.h"
#include "tests/services/BoardFixture.h"
#include "tests/support/TraceFile.h"

namespace boardtest {
namespace {

using engine::TableHttpClient;

// Runs the more-games board against a table of canned answers and checks what it requests, caches,
// shows and opens. The board asks for a version number first, then for a document named after that
// version if it changed, then for pictures one by one; the last good document and pictures live in
// a cache folder. A test lays down the cache and reachable before Start, and fills the table
// afterwards, because Start creates it. The later tests call the file and shuffle helpers
// directly, without a session.
const std::string VERSION_URL = std::string(BASE) + "/moregames/ver.html";

std::string DocumentUrl(int version) {
    return std::string(BASE) + "/moregames/adsinfo_" + std::to_string(version) + ".csv";
}
// The service names its pictures .png, while the cache stores them under the same key as .jpg.
// PictureRequests tells pictures from other requests by this ending.
std::string PictureUrl(int key) {
    return std::string(BASE) + "/moregames/" + std::to_string(key) + ".png";
}

class BoardTableTest : public BoardTest {
  protected:
    // The service at version `version` with `count` games.
    void ServeService(int version, int count, const std::string& eol = "\r\n") {
        // The blank before the number and the line feed after it make the board cope with white
        // space around the version.
        table->Serve(VERSION_URL, " " + std::to_string(version) + "\n");
        table->Serve(DocumentUrl(version), Document(count, BASE, eol));
        for (int key = 0; key < count; ++key) table->Serve(PictureUrl(key), PictureBytes(key));
    }
    // A cache as an earlier start left it: version, document and the pictures of `keys`.
    void CacheFrom(int version, int count, const std::vector<int>& keys) {
        // Only has an effect before Start, since the stored version is handed over when the
        // session is set up.
        storedBefore.push_back({"webView_Version", version});
        WriteCache("webViewLinkData.csv", Document(count, BASE));
        for (const int key : keys) WriteCache(std::to_string(key) + ".jpg", PictureBytes(key));
    }
    void Start() {
        auto owned = std::make_unique<TableHttpClient>();
        owned->SetReachable(reachable);
        for (const auto& [url, answer] : preset) owned->Serve(url, answer);
        // The raw pointer is taken before ownership moves to the session; it is valid only as long
        // as the session keeps the client.
        table = owned.get();
        StartBoard(BASE, std::move(owned));
    }
    int PictureRequests() const {
        int n = 0;
        for (const auto& r : table->Requests()) n += r.url.find(".png") != std::string::npos;
        return n;
    }
    std::vector<int> Selected() { return *board().selectedGameUiIndex; }

    bool reachable = true;
    std::map<std::string, std::string> preset;
    TableHttpClient* table = nullptr;
};

std::vector<int> AllKeys(int n) {
    std::vector<int> keys(static_cast<size_t>(n));
    std::iota(keys.begin(), keys.end(), 0);
    return keys;
}

TEST_F(BoardTableTest, FirstStartWithNoNetworkTriesTheVersionFourTimesASecondApartThenGoesOff) {
    // Start passes this to the client once, so it must be set first; later changes go through
    // table->SetReachable.
    reachable = false;
    Start();
    Frames(2);  // the board is asked to show one frame after the street is built
    EXPECT_EQ(board().downLoadCount, 1);
    // Tries fall at about 0, 1, 2 and 3 s. Just before the third second three have been made; 0.3
    // s later the fourth has failed too and the board is off.
    Seconds(2.9);
    EXPECT_TRUE(BoardOn());
    EXPECT_EQ(board().downLoadCount, 3);
    Seconds(0.3);
    EXPECT_EQ(board().downLoadCount, 4);
    EXPECT_FALSE(BoardOn());
    // An unreachable client records no request, which is why the tries are counted on the board
    // instead.
    EXPECT_TRUE(table->Requests().empty());
    EXPECT_FALSE(store->HasKey("webView_Version"));
    EXPECT_EQ(FilesOutsideCache(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(Cache()));
    // The game plays on without it.
    manager().StartGame();
    Seconds(1.0);
    EXPECT_EQ(manager().GameState(), GameState::Playing);
}

TEST_F(BoardTableTest, FourFailedVersionsWithAStoredVersionBuildFromTheCache) {
    CacheFrom(3, 12, AllKeys(12));
    Start();
    // Here the network is up and the service refuses, so unlike in the offline test the four tries
    // do appear among the requests.
    table->Fail(VERSION_URL, "connection refused");
    Seconds(5.0);
    EXPECT_EQ(table->CountRequests(VERSION_URL), 4);
    // The stored version alone is enough to use the cached document; it is not fetched again.
    EXPECT_EQ(table->CountRequests(DocumentUrl(3)), 0);
    EXPECT_EQ(PictureRequests(), 0);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(engine::Debug::Contains("connection refused"));
}

TEST_F(BoardTableTest, AnUnchangedVersionFetchesNoDocumentAndOnlyTheMissingPictures) {
    // Key 0 is always shown; its picture is the one missing.
    std::vector<int> cached = AllKeys(12);
    cached.erase(cached.begin());
    CacheFrom(5, 12, cached);
    Start();
    // The service answers with the stored version, 5, so the cached document still counts as
    // current.
    ServeService(5, 12);
    Seconds(2.0);
    EXPECT_EQ(table->CountRequests(DocumentUrl(5)), 0);
    EXPECT_EQ(PictureRequests(), 1);
    EXPECT_EQ(table->CountRequests(PictureUrl(0)), 1);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(std::filesystem::exists(Cache() / "0.jpg"));
    // Logged when the board looked for 0.jpg in the cache; that miss is what led to the one
    // request.
    EXPECT_TRUE(engine::Debug::Contains("Failed To Load Data from: "));
    // The featured picture came from the fetched bytes.
    EXPECT_NE(board().verticalRawImage[0]->texture, engine::NO_TEXTURE);
}

TEST_F(BoardTableTest, AChangedVersionIsStoredFirstThenEveryPictureComesOneAtATime) {
    CacheFrom(5, 12, AllKeys(12));
    Start();
    ServeService(6, 20);
    // An answer takes three polls, so requests stay open across frames and two at once would show
    // in PendingCount.
    table->SetPollsToAnswer(3);
    bool storedBeforeDocument = false;
    size_t mostPicturesAtOnce = 0;
    // The cap of 600 frames turns a download that never finishes into a failed check instead of a
    // hang.
    for (int frame = 0; frame < 600 && !board().isDown; ++frame) {
        Frames(1);
        if (table->CountRequests(DocumentUrl(6)) == 1 && !storedBeforeDocument)
            storedBeforeDocument = store->GetInt("webView_Version", 0) == 6;
        mostPicturesAtOnce = std::max(mostPicturesAtOnce, table->PendingCount());
    }
    EXPECT_TRUE(storedBeforeDocument);
    EXPECT_EQ(mostPicturesAtOnce, 1u);
    std::vector<std::string> pictures;
    for (const auto& r : table->Requests())
        if (r.url.find(".png") != std::string::npos) pictures.push_back(r.url);
    std::vector<std::string> expected;
    for (int key = 0; key < 20; ++key) expected.push_back(PictureUrl(key));
    // Keys 0 to 11 were already cached and are still requested: a changed version fetches the
    // whole set again, in key order.
    EXPECT_EQ(pictures, expected);
    for (int key = 0; key < 20; ++key)
        EXPECT_TRUE(std::filesystem::exists(Cache() / (std::to_string(key) + ".jpg")));
    EXPECT_TRUE(Shown());

    // Nine kept: the featured key first, the others in document order.
    const std::vector<int> selected = Selected();
    // Twenty games compete for nine places. Sorted order together with nine distinct values means
    // the keys strictly rise.
    ASSERT_EQ(selected.size(), 9u);
    EXPECT_EQ(selected[0], 0);
    EXPECT_TRUE(std::is_sorted(selected.begin(), selected.end()));
    EXPECT_EQ(std::set<int>(selected.begin(), selected.end()).size(), 9u);
    EXPECT_EQ(FilesOutsideCache(), std::vector<std::string>{});
}

TEST_F(BoardTableTest, NineEntriesAreAllShownAndATapOpensTheLinkOfItsSlot) {
    Start();
    // Nine games fill the nine places exactly, so nothing is left to chance and slot n holds key
    // n.
    ServeService(1, 9);
    Seconds(2.0);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Selected(), AllKeys(9));

    // The small pictures carry Button01..Button08 in shuffled places, each with its picture.
    for (const auto* layout : {&board().verticalRawImage, &board().horizontalRawImage}) {
        std::set<std::string> names;
        // Index 0 is the featured picture and keeps its place, so the loop starts at 1. Eight
        // names in the set mean that the shuffle neither lost nor doubled one.
        for (size_t i = 1; i < 9; ++i) names.insert((*layout)[i]->gameObject()->name);
        EXPECT_EQ(names, (std::set<std::string>{"Button01", "Button02", "Button03", "Button04",
                                                "Button05", "Button06", "Button07", "Button08"}));
    }
    // Looked up by name, because the shuffle decides which index carries Button05.
    engine::RawImage* five = nullptr;
    for (size_t i = 1; i < 9; ++i) {
        if (board().verticalRawImage[i]->gameObject()->name == "Button05")
            five = board().verticalRawImage[i];
    }
    ASSERT_NE(five, nullptr);
    // Slot 5's picture went with its name wherever the shuffle put it.
    EXPECT_EQ(five->texture, board().loadTexture2DList[5]);
    // The link follows the button's name, not its place on the card: Button05 opens link 5, and
    // the featured picture opens link 0.
    five->GetComponent<engine::Button>()->Click();
    board().verticalRawImage[0]->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(session->recordingUrls()->Opened(),
              (std::vector<std::string>{"https://games.example/5", "https://games.example/0"}));

    // The card's close button hides both layouts.
    engine::GameObject* close = engine::CurrentWorld().Find("CloseBtn");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(board().small_ImagePanel[1]->activeSelf());
    EXPECT_FALSE(board().small_ImagePanel[2]->activeSelf());
}

TEST_F(BoardTableTest, TheTraceTellsOfTheBoardApartFromBoardingAVehicle) {
    // Declared before the session starts and alive until the test ends, so the folder is still
    // there when the trace is read.
    const engine::testing::TempDir traceDir;
    traceFile = (traceDir.Path() / "trace.jsonl").string();
    CacheFrom(3, 12, AllKeys(12));
    Start();
    table->Fail(VERSION_URL, "connection refused");
    Seconds(5.0);
    ASSERT_TRUE(Shown());
    // The session is ended first, so that the trace is complete when it is read.
    session.reset();

    const std::vector<nlohmann::json> lines = testsupport::ReadTrace(traceFile);
    EXPECT_EQ(testsupport::TraceEvents(lines, {"promo:"}),
              (std::vector<std::string>{"promo:cache", "promo:shown"}));
    // "board:" belongs to vehicles, and none was boarded on the start screen.
    EXPECT_EQ(testsupport::TraceEvents(lines, {"board:"}), std::vector<std::string>{});
}

TEST_F(BoardTableTest, LineEndingsLeaveEveryLinkWhole) {
    // The two bare cases cut the final line ending off: two characters for CR LF, one for LF.
    const struct {
        const char* what;
        std::string document;
    } cases[] = {
        {"CR LF, ending in CR LF", Document(9, BASE, "\r\n")},
        {"CR LF, last line bare",
         Document(9, BASE, "\r\n").substr(0, Document(9, BASE, "\r\n").size() - 2)},
        {"LF only", Document(9, BASE, "\n")},
        {"LF only, last line bare",
         Document(9, BASE, "\n").substr(0, Document(9, BASE, "\n").size() - 1)},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteCache("webViewLinkData.csv", c.document);
        // The same board loads each document in turn, so the lists must be built anew; keys left
        // from the row before would break the comparison with AllKeys(9).
        board().LoadCsv();
        ASSERT_FALSE(board().isFailLoadCsv);
        EXPECT_EQ(*board().webViewIndexList, AllKeys(9));
        for (int key = 0; key < 9; ++key) {
            // The link is the last field of its line, so a carriage return left behind would show
            // up at its end.
            EXPECT_EQ(board().webViewUrlLinkList[key],
                      "https://games.example/" + std::to_string(key));
            EXPECT_EQ(board().webViewImageLinkList[key], PictureUrl(key));
        }
    }
}

TEST_F(BoardTableTest, ADocumentThatBreaksItsFormatIsNotShown) {
    const std::string header = "title,key,picture,link\r\n";
    // A well-formed line around the given key, so that a row can be wrong in its key alone.
    const auto entry = [](const std::string& key) {
        return "Game," + key + ",http://p/x.png,https://l/x\r\n";
    };
    // The range is half open: entries(0, 9) gives keys 0 to 8.
    const auto entries = [&](int from, int to) {
        std::string text;
        for (int k = from; k < to; ++k) text += entry(std::to_string(k));
        return text;
    };
    // The first seven rows put nine good entries before the bad one, so a shortage of games cannot
    // be what rejects them. "Keys not 0 to N-1" has ten entries, 1 to 10, with 0 absent.
    const struct {
        const char* what;
        std::string document;
    } cases[] = {
        {"two fields", header + entries(0, 9) + "Game,9\r\n"},
        {"three fields", header + entries(0, 9) + "Game,9,http://p/9.png\r\n"},
        {"five fields", header + entries(0, 9) + "Game,9,http://p/9.png,https://l/9,x\r\n"},
        {"a key that is a word", header + entries(0, 9) + entry("nine")},
        {"a key that is a path", header + entries(0, 9) + entry("../../x")},
        {"a negative key", header + entries(0, 9) + entry("-1")},
        {"a repeated key", header + entries(0, 9) + entry("3")},
        {"keys not 0 to N-1", header + entries(1, 11)},
        {"fewer than nine", header + entries(0, 8)},
        {"CR only", header + entries(0, 9)},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each row, so that the warning found below belongs to this document.
        engine::Debug::Clear();
        std::string document = c.document;
        // Each CR LF becomes two carriage returns, leaving no line feed in the whole document.
        if (std::string(c.what) == "CR only")
            std::replace(document.begin(), document.end(), '\n', '\r');
        WriteCache("webViewLinkData.csv", document);
        board().LoadCsv();
        EXPECT_TRUE(board().isFailLoadCsv);
        EXPECT_TRUE(engine::Debug::Contains("BOARD: the cached document is not shown"));
    }
    // Built from such a cache, nothing is fetched and nothing scheduled.
    EXPECT_FALSE(Shown());
}

TEST_F(BoardTableTest, OfflineDuringAFullDownloadTheWaitingPictureIsRetriedUntilTheNetworkReturns) {
    Start();
    ServeService(2, 10);
    // Up to the fourth picture, then the network goes.
    for (int frame = 0; frame < 600 && table->CountRequests(PictureUrl(3)) == 0; ++frame) Frames(1);
    ASSERT_EQ(table->CountRequests(PictureUrl(3)), 1);
    // The fourth picture's answer is in; the network goes before the board asks for the fifth.
    table->Poll();
    table->SetReachable(false);
    Seconds(10.0);
    EXPECT_TRUE(BoardOn());
    EXPECT_FALSE(board().isDown);
    EXPECT_EQ(table->CountRequests(PictureUrl(4)), 0);
    // A retry takes the picture off the list and puts it back, so ten seconds offline must not
    // make the list grow.
    EXPECT_EQ(board().reUrlList.size(), 1u);  // the one picture waiting, put back by each retry
    // The pending call is what lets the download resume by itself once the network is back.
    EXPECT_TRUE(engine::CurrentWorld().scheduledCalls().PendingCount() > 0);
    table->SetReachable(true);
    Seconds(1.5);
    EXPECT_EQ(table->CountRequests(PictureUrl(4)), 1);
    Seconds(1.0);
    EXPECT_TRUE(Shown());
}

TEST_F(BoardTableTest, ShowingAgainOnlyReappliesTheOrientationAndASquareScreenIsLandscape) {
    Start();
    ServeService(1, 9);
    Seconds(2.0);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(board().small_ImagePanel[1]->activeSelf());
    EXPECT_FALSE(board().small_ImagePanel[2]->activeSelf());
    // Showing the board again must leave this number unchanged: a turned screen needs no new
    // download.
    const size_t requests = table->Requests().size();
    // Panel 1 is the portrait layout and panel 2 the landscape one. At 800 by 800 width equals
    // height, which counts as landscape.
    for (const auto& [w, h, portrait] :
         {std::tuple{1280, 720, false}, std::tuple{800, 800, false}, std::tuple{540, 960, true}}) {
        SCOPED_TRACE(w);
        engine::Screen::SetResolution(w, h);
        board().ShowAds();
        EXPECT_EQ(board().small_ImagePanel[1]->activeSelf(), portrait);
        EXPECT_EQ(board().small_ImagePanel[2]->activeSelf(), !portrait);
    }
    Seconds(2.0);
    EXPECT_EQ(table->Requests().size(), requests);
}

TEST_F(BoardTableTest, ClosingWhileLoadingKeepsItClosedAndARestartedRunHidesTheNewBoard) {
    Start();
    ServeService(1, 9);
    // Slow answers keep the board loading while it is closed. The version, the document and nine
    // pictures make 11 requests at 20 polls each, 220 polls in a row, hence the long wait below.
    table->SetPollsToAnswer(20);
    Frames(3);
    // The ads wrapper's close, before the board has shown anything.
    board().HideAds();
    Seconds(12.0);
    EXPECT_TRUE(board().isDown);  // loading went on
    EXPECT_FALSE(board().small_ImagePanel[1]->activeSelf());
    EXPECT_FALSE(board().small_ImagePanel[2]->activeSelf());

    // A restart: the new scene's board is hidden and never asks the service again.
    const size_t requests = table->Requests().size();
    manager().StartGame();
    manager().RestartGame(0.2f);
    Seconds(3.0);
    EXPECT_EQ(loads(), 2);
    // Not merely hidden: the new board has not loaded at all.
    EXPECT_FALSE(board().isDown);
    EXPECT_FALSE(board().small_ImagePanel[1]->activeSelf());
    EXPECT_EQ(table->Requests().size(), requests);
}

TEST_F(BoardTableTest, OnlyWebLinksOpen) {
    Start();
    std::string document = "title,key,picture,link\r\n";
    // The first three must be refused: a local file, a script and text shaped like a command-line
    // option. The upper-case link must open, so the scheme is compared without regard to case.
    const char* links[] = {"file:///etc/passwd", "javascript:alert(1)", "-o /tmp/x",
                           "https://games.example/3", "HTTP://GAMES.EXAMPLE/4"};
    // Keys 5 to 8 are filler, because a document with fewer than nine games is rejected.
    for (int key = 0; key < 9; ++key) {
        document +=
            "G," + std::to_string(key) + ",u," + (key < 5 ? links[key] : "https://x/") + "\r\n";
    }
    WriteCache("webViewLinkData.csv", document);
    board().LoadCsv();
    ASSERT_FALSE(board().isFailLoadCsv);
    // The buttons find their link through this selection. With nine games it holds keys 0 to 8 in
    // order, so slot n means link n.
    board().SetRandomGameUiIndex();
    for (int slot = 1; slot <= 4; ++slot) {
        // The button's name is what selects the slot, so a bare object with the right name is
        // enough.
        const auto probe = engine::GameObject::CreateTemplate("Button0" + std::to_string(slot));
        board().BtnGameLink(probe->transform());
    }
    // Without an argument the featured game, slot 0, is opened; its link here is the file one, so
    // it is refused.
    board().BtnGameLink();
    EXPECT_EQ(session->recordingUrls()->Opened(),
              (std::vector<std::string>{"https://games.example/3", "HTTP://GAMES.EXAMPLE/4"}));
    EXPECT_TRUE(engine::Debug::Contains("BOARD: not opening \"file:///etc/passwd\""));
    EXPECT_TRUE(engine::Debug::Contains("BOARD: not opening \"javascript:alert(1)\""));
}

TEST_F(BoardTableTest, WithNoServiceTheBoardStaysOffAndSaysNothing) {
    StartBoard("", std::make_unique<TableHttpClient>());
    Seconds(3.0);
    EXPECT_FALSE(BoardOn());
    for (const auto& line : engine::Debug::Lines()) {
        // The whole log is searched, for the board's own messages and for those of the picture
        // files alike.
        EXPECT_EQ(line.text.find("BOARD"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("Failed To"), std::string::npos) << line.text;
    }
    EXPECT_EQ(FilesOutsideCache(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(Cache()));
}

TEST(BoardFilesTest, FailuresWriteTwoWarningsWithBackslashedPaths) {
    engine::testing::TempDir temp;
    engine::Debug::Clear();
    std::filesystem::create_directories(temp / "cache");
    // A plain file in the place of a folder makes the save fail whatever rights the test runs
    // with.
    std::ofstream(temp / "cache" / "blocker") << "a file where a folder should be";
    EXPECT_FALSE(BoardAdsVantrel::SaveImage(temp / "cache" / "blocker" / "0.jpg", {1, 2, 3}));
    EXPECT_FALSE(BoardAdsVantrel::LoadImage(temp / "cache" / "7.jpg").has_value());
    std::string expectedSave = (temp / "cache" / "blocker" / "0.jpg").string();
    std::string expectedLoad = (temp / "cache" / "7.jpg").string();
    // The warnings write paths with backslashes, so the expected ones are converted in the same
    // way.
    std::replace(expectedSave.begin(), expectedSave.end(), '/', '\\');
    std::replace(expectedLoad.begin(), expectedLoad.end(), '/', '\\');
    const auto& lines = engine::Debug::Lines();
    // Each failure logs a pair, first the path and then the cause. Calling rfind with position 0
    // tests only whether the line begins with "Error: ".
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "Failed To Save Image Data to: " + expectedSave);
    EXPECT_EQ(lines[1].text.rfind("Error: ", 0), 0u);
    EXPECT_EQ(lines[2].text, "Failed To Load Data from: " + expectedLoad);
    EXPECT_EQ(lines[3].text.rfind("Error: ", 0), 0u);
    for (const auto& line : lines) EXPECT_EQ(line.level, engine::LogLevel::Warning);

    // The folder "new" does not exist yet; saving has to create it.
    EXPECT_TRUE(BoardAdsVantrel::SaveImage(temp / "new" / "1.jpg", {1, 2, 3}));
    EXPECT_EQ(BoardAdsVantrel::LoadImage(temp / "new" / "1.jpg"),
              (std::vector<std::uint8_t>{1, 2, 3}));
}

// A write that stops part-way (here a file-size limit; a kill or a full disk alike) leaves the
// cached picture as it was, not the part of the new one that got written.
TEST(BoardFilesTest, APictureWriteThatStopsPartWayLeavesTheCachedOneWhole) {
    engine::testing::TempDir temp;
    const std::filesystem::path picture = temp / "cache" / "3.jpg";
    // The old picture's 600 bytes fit under the limit of 1000 set below, while the new one's 5000
    // do not.
    const std::vector<std::uint8_t> old(600, 7);
    ASSERT_TRUE(BoardAdsVantrel::SaveImage(picture, old));
    // The limit is set in a child process so that the test program keeps its own. The child leaves
    // through _exit, which skips destructors; otherwise its copy of temp would delete the folder
    // the parent still has to check.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit size{1000, 1000};
        // Crossing the limit normally kills the process with SIGXFSZ; ignored, it makes the write
        // fail with an error that SaveImage can report. Exit code 5 means the setup failed, 1 that
        // the save claimed success, 0 that it failed as expected.
        if (setrlimit(RLIMIT_FSIZE, &size) != 0 || signal(SIGXFSZ, SIG_IGN) == SIG_ERR) _exit(5);
        _exit(BoardAdsVantrel::SaveImage(picture, std::vector<std::uint8_t>(5000, 9)) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write should have failed";
    EXPECT_EQ(BoardAdsVantrel::LoadImage(picture), old);
    // Listing the folder would also reveal a leftover file under some other name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp / "cache")) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"3.jpg"}) << "no part of the new picture is left";
}

// Each position swaps with any position: of the six orders of three, the identity comes up
// 4 times in 27, not 1 in 6 as an even shuffle gives.
TEST(BoardShuffleTest, TheShuffleIsTheUnevenOneEveryPositionSwappingWithAny) {
    // A fixed seed gives the same counts on each run, so the tolerances below cannot fail by
    // chance.
    engine::Random::InitState(7);
    engine::RawImage a, b, c;
    std::map<std::vector<engine::RawImage*>, int> counts;
    // Three positions with three choices each give 27 equally likely paths, so 27000 trials make
    // an order with odds 4/27 come up about 4000 times.
    const int trials = 27000;
    for (int t = 0; t < trials; ++t) {
        std::vector<engine::RawImage*> arr{&a, &b, &c};
        BoardAdsVantrel::ShuffleArray::ArrayShuffle(arr);
        ++counts[arr];
    }
    EXPECT_EQ(counts.size(), 6u);
    // Exact odds: identity 4/27, (b a c) 5/27, (b c a) 5/27, (a c b) 5/27, (c a b) 4/27, (c b a)
    // 4/27.
    const std::vector<engine::RawImage*> identity{&a, &b, &c};
    const std::vector<engine::RawImage*> rotated{&b, &c, &a};
    const std::vector<engine::RawImage*> reversed{&c, &b, &a};
    // An even shuffle would give 4500 for each order, which is 500 away from all three expected
    // counts and so outside the tolerance of 250.
    EXPECT_NEAR(counts[identity], 4000, 250);
    EXPECT_NEAR(counts[rotated], 5000, 250);
    EXPECT_NEAR(counts[reversed], 4000, 250);
}

}  // namespace
}  // namespace boardtest
