// The page's program: the game session on the canvas, stepped once an animation frame, with the
// page's hooks for tests (the summary, script lines, frame times).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/PlayerTrace.h"
#include "app/WindowedRunner.h"
#include "app/web/PageInput.h"
#include "engine/Log.h"
#include "engine/backends/web/WebAudioDevice.h"
#include "engine/backends/web/WebCanvas.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SettingsStore.h"
#include "game/GameManager.h"

namespace {

// The work of each recent frame (milliseconds), for the page's frame-time report.
constexpr size_t KEPT_FRAMES = 600;

struct Page {
    app::Options options;
    engine::WebCanvas canvas;
    std::unique_ptr<app::GameSession> session;
    app::PageInput input;
    std::vector<engine::InputEvent> events;
    double last = 0.0;
    std::vector<double> work;       // a ring of KEPT_FRAMES
    std::vector<double> intervals;  // from one animation frame to the next, the same ring
    size_t next = 0;
    std::uint64_t frames = 0;
    bool ended = false;
    std::string answer;  // what the last hook returned, kept for the page to read
};

Page* g_page = nullptr;

// clang-format off
EM_JS(void, ua_page_ready, (), {
    if (Module.onGameReady) Module.onGameReady();
});
// clang-format on
// clang-format off
EM_JS(void, ua_page_ended, (), {
    if (Module.onGameEnded) Module.onGameEnded();
});
// clang-format on
// Files of the data folder (the analytics log) go to the browser's database now and then.
// clang-format off
EM_JS(void, ua_keep_files, (), {
    if (Module.keepFiles) Module.keepFiles();
});
// clang-format on

void Frame() {
    Page& page = *g_page;
    if (page.ended) return;
    const double now = emscripten_get_now();
    page.events.clear();
    page.canvas.PollEvents(page.events);
    for (const engine::InputEvent& e : page.events) page.session->input().Push(e);
    // The same frame as the desktop window's: measured, and capped so a stall slows the game.
    const double interval = now - page.last;
    const double dt = std::clamp(interval / 1000.0, 1.0 / 1000.0, app::MAX_WINDOW_FRAME_TIME);
    page.last = now;
    page.session->Step(dt);
    const double spent = emscripten_get_now() - now;
    if (page.work.size() < KEPT_FRAMES) {
        page.work.push_back(spent);
        page.intervals.push_back(interval);
    } else {
        page.work[page.next] = spent;
        page.intervals[page.next] = interval;
    }
    page.next = (page.next + 1) % KEPT_FRAMES;
    ++page.frames;
    if (page.frames % 300 == 0) ua_keep_files();
    if (page.session->Finished()) {
        page.ended = true;
        page.session->FinishWrites(std::cerr);
        ua_keep_files();
        emscripten_cancel_main_loop();
        ua_page_ended();
    }
}

}  // namespace

extern "C" {

// The headless run's summary, as JSON.
EMSCRIPTEN_KEEPALIVE const char* ua_summary() {
    if (g_page == nullptr || !g_page->session) return "null";
    g_page->answer = g_page->session->Summary().dump();
    return g_page->answer.c_str();
}

// The player's and the camera's fields of a trace line, now.
EMSCRIPTEN_KEEPALIVE const char* ua_player() {
    if (g_page == nullptr || !g_page->session) return "null";
    nlohmann::json line;
    app::AddPlayerTrace(line, GameManager::Instance());
    g_page->answer = line.dump();
    return g_page->answer.c_str();
}

// A line of the --input language; "" when taken, else why not.
EMSCRIPTEN_KEEPALIVE const char* ua_input(const char* line) {
    if (g_page == nullptr || !g_page->session) return "the game has not started";
    g_page->answer = g_page->input.Add(line);
    return g_page->answer.c_str();
}

// The recent frames: their work (median, p99 and longest) and the time from one animation frame
// to the next (median and p99), in milliseconds.
EMSCRIPTEN_KEEPALIVE const char* ua_frame_times() {
    if (g_page == nullptr) return "null";
    auto quantile = [](std::vector<double> values, double q) {
        if (values.empty()) return 0.0;
        std::sort(values.begin(), values.end());
        return values[std::min(values.size() - 1,
                               static_cast<size_t>(q * static_cast<double>(values.size())))];
    };
    nlohmann::json times;
    times["frames"] = g_page->frames;
    times["kept"] = g_page->work.size();
    times["work_median_ms"] = quantile(g_page->work, 0.5);
    times["work_p99_ms"] = quantile(g_page->work, 0.99);
    times["work_max_ms"] = quantile(g_page->work, 1.0);
    times["interval_median_ms"] = quantile(g_page->intervals, 0.5);
    times["interval_p99_ms"] = quantile(g_page->intervals, 0.99);
    g_page->answer = times.dump();
    return g_page->answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    engine::Debug::SetEcho(true);
    // Lines go to the console; nothing reads them back.
    engine::Debug::KeepAtMost(0);
    const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "undead-avenue: " << parsed.error << "\n";
        return 2;
    }
    g_page = new Page();  // lives as long as the page: the frame loop outlives main
    Page& page = *g_page;
    page.options = parsed.options;
    page.options.headless = false;
    // The data folder is the one the page keeps in the browser's database.
    if (page.options.dataDir.empty()) page.options.dataDir = "/data";

    std::unique_ptr<engine::SettingsStore> store =
        app::GameSession::OpenSettingsStore(page.options);
    app::GameSession::ApplySets(page.options, *store);
    engine::WindowOptions window;
    window.title = "Undead Avenue";
    if (!page.canvas.Open(window)) {
        std::cerr << "undead-avenue: this browser cannot draw the game (no WebGL2)\n";
        return 1;
    }
    page.session = std::make_unique<app::GameSession>(page.options);
    page.session->UseSettingsStore(std::move(store));
    page.session->UseAudioDevice(std::make_unique<engine::WebAudioDevice>());
    page.session->UseRenderDevice(&page.canvas);
    if (!page.session->Start(std::cerr)) return 1;
    page.input.onUiOperation = [](std::string_view operation) {
        g_page->session->RunUiOperation(operation);
    };
    page.session->input().AddSource(&page.input);
    page.last = emscripten_get_now();
    ua_page_ready();
    // The browser's animation frames drive the game: 0 asks for requestAnimationFrame.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
