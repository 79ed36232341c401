// The cross-promotion document as the board reads it from its cache: a board is built only from
// a document whose keys are every slot from 0 once, and the games it picks are among them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/backends/null/TableHttpClient.h"
#include "engine/files/DataDir.h"
#include "services/BoardAdsVantrel.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// Every input is written to the cache and read back: in memory (/dev/shm) where there is such a
// folder, since a disk's file system flushes a file rewritten this way at each close, which
// costs more than the rest of the run.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        std::error_code ec;
        std::string name = std::filesystem::is_directory("/dev/shm", ec)
                               ? "/dev/shm/ua-fuzz-board-XXXXXX"
                               : "/tmp/ua-fuzz-board-XXXXXX";
        fuzz::Require(mkdtemp(name.data()) != nullptr);
        path = name;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const engine::DataDir& Folder() {
    static const ScratchFolder scratch;
    static const engine::DataDir dir = engine::DataDir::Open(scratch.path, "");
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    auto engine = std::make_unique<engine::Engine>();
    engine::TableHttpClient http;
    engine->Provide<engine::DataDir>(const_cast<engine::DataDir*>(&Folder()));
    engine->Provide<engine::HttpClient>(&http);
    auto* board = engine->world().CreateGameObject("board")->AddComponent<BoardAdsVantrel>();
    std::filesystem::create_directories(board->CacheFolder());
    {
        std::ofstream out(board->CsvPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    board->LoadCsv();
    if (!board->isFailLoadCsv) {
        const std::vector<int>& keys = *board->webViewIndexList;
        const std::set<int> distinct(keys.begin(), keys.end());
        fuzz::Require(distinct.size() == keys.size() && keys.size() >= BoardAdsVantrel::SHOWN);
        fuzz::Require(*distinct.begin() == 0 &&
                      *distinct.rbegin() == static_cast<int>(keys.size()) - 1);
        board->SetRandomGameUiIndex();
        fuzz::Require(board->selectedGameUiIndex->size() == BoardAdsVantrel::SHOWN);
        for (int key : *board->selectedGameUiIndex) fuzz::Require(distinct.count(key) == 1);
    }
    engine.reset();
    return 0;
}
