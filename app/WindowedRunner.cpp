// Runs the game in a real window, or drawn offscreen when headless.
#include "app/WindowedRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

#include "app/FrameTimes.h"
#include "app/GameSession.h"
#include "engine/Log.h"
#include "engine/backends/desktop/SdlGlBackend.h"
#include "engine/backends/desktop/SdlMixerAudioDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SettingsStore.h"

namespace app {
namespace {

std::optional<engine::WindowPlace> RememberedPlace(const engine::SettingsStore& store) {
    if (!store.HasKey(WINDOW_WIDTH_PPK) || !store.HasKey(WINDOW_HEIGHT_PPK)) return std::nullopt;
    return engine::WindowPlace{store.GetInt(WINDOW_X_PPK), store.GetInt(WINDOW_Y_PPK),
                               store.GetInt(WINDOW_WIDTH_PPK), store.GetInt(WINDOW_HEIGHT_PPK)};
}

void RememberPlace(engine::SettingsStore& store, const std::optional<engine::WindowPlace>& place) {
    if (!place) return;  // fullscreen, maximised or minimised: the last normal place stays
    store.SetInt(WINDOW_X_PPK, place->x);
    store.SetInt(WINDOW_Y_PPK, place->y);
    store.SetInt(WINDOW_WIDTH_PPK, place->width);
    store.SetInt(WINDOW_HEIGHT_PPK, place->height);
    store.Save();
}

}  // namespace

int RunWindowed(const Options& options, std::ostream& out, std::ostream& err) {
    // Drawn headless runs end like every headless run.
    const Options run = WithHeadlessLimit(options);

    const auto began = std::chrono::steady_clock::now();
    // The window opens first and outlives the session, which draws on it from its first frame.
    // The store opens first too: it holds the place the window was left at.
    std::unique_ptr<engine::SettingsStore> store = GameSession::OpenSettingsStore(run);
    GameSession::ApplySets(run, *store);
    // The sounds are read from the data folder (or made) while the window opens.
    std::shared_future<content::GameSounds> sounds =
        content::GameSounds::Prepare(GameSession::SoundCacheFolder(run, *store));
    engine::SdlGlBackend backend;
    engine::WindowOptions window;
    window.title = "Undead Avenue";
    window.headless = run.headless;
    if (!run.headless) window.remembered = RememberedPlace(*store);
    if (!backend.Open(window)) {
        err << "undead-avenue: could not open a window with OpenGL 3.3 (see the log above)\n";
        return 1;
    }
    GameSession session(run);
    session.UseSounds(std::move(sounds));
    engine::SettingsStore& settings = *store;
    session.UseSettingsStore(std::move(store));
    if (!run.headless) session.UseAudioDevice(std::make_unique<engine::SdlMixerAudioDevice>());
    session.UseRenderDevice(&backend);
    session.KeepNoCallLogs();
    if (!session.Start(err)) return 1;

    std::vector<engine::InputEvent> events;
    auto last = std::chrono::steady_clock::now();
    bool shotTaken = false;
    bool shotFailed = false;
    FrameTimes frameTimes;
    while (!session.Finished()) {
        events.clear();
        backend.PollEvents(events);
        for (const engine::InputEvent& e : events) session.input().Push(e);

        double dt = 1.0 / run.fps;
        bool capped = false;
        if (!run.headless) {
            const auto now = std::chrono::steady_clock::now();
            const double elapsed = std::chrono::duration<double>(now - last).count();
            capped = elapsed > MAX_WINDOW_FRAME_TIME;
            dt = std::clamp(elapsed, 1.0 / 1000.0, MAX_WINDOW_FRAME_TIME);
            last = now;
        }
        session.Step(session.FrameTime(dt));

        if (!shotTaken && !run.screenshotFile.empty() &&
            static_cast<int64_t>(session.engine().frameCount()) >= run.screenshotFrame) {
            shotTaken = true;
            if (backend.ReadScreen().WritePng(run.screenshotFile)) {
                engine::Debug::Log("SCREENSHOT: saved " + run.screenshotFile);
            } else {
                err << "undead-avenue: could not write the screenshot " << run.screenshotFile
                    << "\n";
                shotFailed = true;
            }
            if (!run.frames && !run.seconds) break;
        }
        backend.Present();
        if (!run.headless && frameTimes.Count() == 0) {
            // How long the player looked at nothing; tools/first_frame.py times it from outside.
            engine::Debug::Log(fmt::format(
                "WINDOW: first frame shown {:.0f} ms after the window began to open",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                    .count()));
        }
        if (!run.headless) {
            frameTimes.Add(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count(),
                capped);
        }
        // Where vertical sync is unavailable (Xvfb, some drivers) the game's frame rate is kept
        // by waiting out the rest of the frame.
        const int target = session.engine().targetFrameRate;
        if (!run.headless && target > 0) {
            const auto frameEnd = last + std::chrono::duration<double>(1.0 / target);
            std::this_thread::sleep_until(frameEnd);
        }
    }
    if (!run.headless) {
        // Each frame's own work, from its step to its present, without the wait for the next.
        engine::Debug::Log("WINDOW: " + frameTimes.Describe());
        RememberPlace(settings, backend.Placement());
    }
    if (!run.screenshotFile.empty() && !shotTaken) {
        err << "undead-avenue: the run ended at frame " << session.engine().frameCount()
            << ", before --at-frame " << run.screenshotFrame << "; no screenshot was written\n";
        shotFailed = true;
    }
    const bool written = session.FinishWrites(err);
    if (run.headless) out << session.Summary().dump() << "\n";
    const bool alike = session.Verify(err);
    return written && !shotFailed && alike ? 0 : 1;
}

}  // namespace app
