// The cross-promotion document as the board reads it from its cache: a board is built only from
// a document whose keys are every slot from 0 once, and the games it picks are among them.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/backends/null/TableHttpClient.h"
#include "engine/files/DataDir.h"
#include "services/BoardAdsVantrel.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

const engine::DataDir& Folder() {
    static const engine::DataDir dir = [] {
        char name[] = "/tmp/ua-fuzz-board-XXXXXX";
        fuzz::Require(mkdtemp(name) != nullptr);
        return engine::DataDir::Open(name, "");
    }();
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
