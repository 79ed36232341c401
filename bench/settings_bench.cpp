// What the settings store and the clock cost a frame: one write, one read, a save, an open.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/backends/desktop/SqliteSettingsStore.h"
#include "engine/backends/desktop/SystemLocalClock.h"

namespace {

// The database lives on the same disk as a real data folder would, so syncs cost what they cost.
class BenchDir {
  public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ua-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// A store holding about what the game keeps: a dozen switches, counters and unlock flags.
void Fill(engine::SettingsStore& store) {
    const char* keys[] = {"HIGHSCORE",
                          "KORMI_COINS",
                          "MusicPreference",
                          "SoundPreference",
                          "KORMI_CURRENT_HUMAN",
                          "KORMI_CURRENT_VEHICLE",
                          "KORMI_TUTORIAL_AUTO_DISPLAY",
                          "webView_Version",
                          "Nurse",
                          "Cop",
                          "Chef",
                          "Rocker"};
    int n = 0;
    for (const char* key : keys) {
        store.SetInt(key, ++n);
    }
    store.SetString("KORMI_NEXT_DAILY_REWARD_TIME", "-8586919924854775808");
    store.SetString("RewardOfWatchTime", "2024035,2");
    store.Save();
}

void BM_SqliteSetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SqliteSettingsStore store(dir.path / "settings.db");
    Fill(store);
    int value = 0;
    for (auto _ : state) {
        store.SetInt("KORMI_COINS", ++value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond);

void BM_SqliteSetString(benchmark::State& state) {
    BenchDir dir;
    engine::SqliteSettingsStore store(dir.path / "settings.db");
    Fill(store);
    int value = 0;
    for (auto _ : state) {
        store.SetString("RewardOfWatchTime", "2024035," + std::to_string(++value % 5));
    }
}
BENCHMARK(BM_SqliteSetString)->Unit(benchmark::kMicrosecond);

void BM_SqliteGetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SqliteSettingsStore store(dir.path / "settings.db");
    Fill(store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("KORMI_COINS"));
    }
}
BENCHMARK(BM_SqliteGetInt)->Unit(benchmark::kMicrosecond);

void BM_SqliteGetIntMissing(benchmark::State& state) {
    BenchDir dir;
    engine::SqliteSettingsStore store(dir.path / "settings.db");
    Fill(store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("NotBoughtYet", 0));
    }
}
BENCHMARK(BM_SqliteGetIntMissing)->Unit(benchmark::kMicrosecond);

// A flushed write, as the selection and unlock writers do: the write and then Save().
void BM_SqliteSetIntAndSave(benchmark::State& state) {
    BenchDir dir;
    engine::SqliteSettingsStore store(dir.path / "settings.db");
    Fill(store);
    int value = 0;
    for (auto _ : state) {
        store.SetInt("KORMI_CURRENT_HUMAN", ++value % 5);
        store.Save();
    }
}
BENCHMARK(BM_SqliteSetIntAndSave)->Unit(benchmark::kMicrosecond);

// Start-up: open, integrity check, schema check, prepared statements.
void BM_SqliteOpen(benchmark::State& state) {
    BenchDir dir;
    {
        engine::SqliteSettingsStore store(dir.path / "settings.db");
        Fill(store);
    }
    for (auto _ : state) {
        engine::SqliteSettingsStore store(dir.path / "settings.db");
        benchmark::DoNotOptimize(store.IsPersistent());
    }
}
BENCHMARK(BM_SqliteOpen)->Unit(benchmark::kMicrosecond);

// The daily-reward check asks for the local date; each ask reconsults the zone.
void BM_SystemClockLocalNow(benchmark::State& state) {
    const engine::SystemLocalClock clock;
    for (auto _ : state) {
        benchmark::DoNotOptimize(clock.NowLocal());
    }
}
BENCHMARK(BM_SystemClockLocalNow)->Unit(benchmark::kMicrosecond);

}  // namespace
