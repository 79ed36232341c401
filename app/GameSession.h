// One run of the game: the engine, its platform services and the scene, stepped frame by frame.
// The headless runner, the window and the scenario tests all drive the game through this.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "common/GameTypes.h"
#include "content/sounds/GameSounds.h"
#include "engine/Engine.h"
#include "engine/Event.h"

namespace engine {
class AudioDevice;
class DataDir;
class HttpClient;
class ImageDecoder;
class InputSystem;
class MeshRegistry;
class UiSystem;
class FocusNavigator;
class PhysicsWorld;
class ScriptedInput;
class LocalClock;
class FixedLocalClock;
class NullRenderDevice;
class RecordingAudioDevice;
class RecordingUrlOpener;
class RenderDevice;
class ScoreTable;
class ShareTarget;
class Clipboard;
class SettingsStore;
class UrlOpener;
}  // namespace engine

namespace ads {
class LocalAdNetwork;
}
namespace content {
struct ProductConfig;
}
namespace analytics {
class LocalAnalytics;
}
class GameServicesPlatform;

namespace app {

class AttractMode;
class AutoplayBot;
class ContactTrace;
class RenderStack;
class SessionRecorder;

// What both runners do to the command line's options: a headless run always ends, and with
// neither --frames nor --seconds it plays ten seconds.
Options WithHeadlessLimit(Options options);

class GameSession {
  public:
    // The program's folder under the data home.
    static constexpr const char* APP_FOLDER = "undead-avenue";
    // The folder of shared pictures under the user's pictures folder.
    static constexpr const char* PICTURES_FOLDER = "Undead Avenue";

    explicit GameSession(Options options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Before Init: replace a platform service (tests use a memory store and a fixed clock).
    void UseSettingsStore(std::unique_ptr<engine::SettingsStore> store);
    void UseMemorySettings();
    // Keeps no lists of streets, boardings and deaths for the summary, as a window keeps none:
    // for measuring the game's own memory use over long headless play.
    void KeepNoSummaryLists();
    // Keeps no notes of what the animators and the silent sound device were asked to do: a
    // player's session, which nothing reads them in, as both runners start it.
    void KeepNoCallLogs();
    void UseLocalClock(std::unique_ptr<engine::LocalClock> clock);
    // A window brings its real sound device and the desktop's URL handler; headless runs record.
    void UseAudioDevice(std::unique_ptr<engine::AudioDevice> device);
    void UseUrlOpener(std::unique_ptr<engine::UrlOpener> opener);
    // The desktop's ad network unless a test brings a scripted one.
    void UseAdNetwork(std::unique_ptr<ads::LocalAdNetwork> network);
    // The analytics log: the data folder's file, or memory only when the settings are kept in
    // memory too (tests).
    void UseAnalytics(std::unique_ptr<analytics::LocalAnalytics> platform);
    // Every run talks HTTP through libcurl unless a test gives it a table to answer from.
    void UseHttpClient(std::unique_ptr<engine::HttpClient> client);
    // Without one, the session signs in locally and keeps scores beside its settings (in the
    // data folder's database, or in memory when the settings are).
    void UseGameServices(std::unique_ptr<GameServicesPlatform> platform);
    // Without one, a window shares to the clipboard and the pictures folder, a headless run to
    // a recording target.
    void UseShareTarget(std::unique_ptr<engine::ShareTarget> target);
    // Sounds already under way (a window starts them before it opens); without them the session
    // reads or makes its own.
    void UseSounds(std::shared_future<content::GameSounds> sounds);
    // The data folder a run with these options and this store keeps its synthesized sounds in:
    // a window's, when its settings are kept there too; empty for none.
    static std::filesystem::path SoundCacheFolder(const Options& options,
                                                  const engine::SettingsStore& store);
    // The store a session opens when it is given none: the data folder's database, or memory
    // (with a warning) when there is no folder. A window reads its place from it before the
    // session exists.
    static std::unique_ptr<engine::SettingsStore> OpenSettingsStore(const Options& options);
    // --set-int and --set-string, written and saved; Init writes them too, so a store read
    // before the session (the window's place) sees them as well.
    static void ApplySets(const Options& options, engine::SettingsStore& store);
    // A window draws on its own device, which must outlive the session; every other run builds
    // the same frames for a null device the session keeps.
    void UseRenderDevice(engine::RenderDevice* device);
    // Before Init: a change to every load of the scene "Main" after it is built and before it
    // wakes. Tests break one part of the scene with it.
    void EditScene(std::function<void(engine::World&)> edit);

    // Sets up services, applies --set-int/--set-string and loads the scene "Main"; false with
    // `error` set when it cannot.
    bool Init(std::string& error);
    // Init for a runner: a failure goes to `err` as the program's error message.
    bool Start(std::ostream& err);
    // One frame of `dt` seconds (headless runs pass 1 / fps).
    void Step(double dt);
    // True once the run's --frames or --seconds are used up, or the game asked to quit.
    bool Finished() const;
    // Ends the run's own writes (the trace): false, with the message on `err`, when something
    // the user asked to be written was not. A runner exits non-zero then.
    bool FinishWrites(std::ostream& err);

    // Exits non-zero (false) when --verify's summary is not the run's, or a recorded frame
    // played differently; says how on `err`. True without --verify.
    bool Verify(std::ostream& err) const;
    // The length of the next frame: the recording's where it has one, else `measured`.
    double FrameTime(double measured) const;
    // The first replayed frame whose check differs from the recording's; 0 while none has.
    uint64_t firstDifferentFrame() const { return _firstDifferentFrame; }
    // A trace line's fields as one short digest: what a recording checks each frame against.
    static std::string StateDigest(const nlohmann::json& traceLine);

    // The UI manager's operations by name, as a scripted `ui NAME` line or its button calls them.
    // False (with an "INPUT:" warning) for a name the game does not know.
    bool RunUiOperation(std::string_view operation);

    engine::Engine& engine() { return *_engine; }
    engine::InputSystem& input() { return *_input; }
    engine::MeshRegistry& meshes() { return *_meshes; }
    engine::UiSystem& ui() { return *_ui; }
    engine::FocusNavigator& focus() { return *_focus; }
    RenderStack& render() { return *_render; }
    const Options& options() const { return _options; }
    engine::SettingsStore& settings() { return *_settings; }
    AttractMode& attract() { return *_attract; }
    // Headless runs only; null in a window.
    engine::RecordingAudioDevice* recordingAudio() { return _recordingAudio; }
    engine::RecordingUrlOpener* recordingUrls() { return _recordingUrls; }
    engine::HttpClient& http() { return *_http; }
    engine::NullRenderDevice* nullRender() { return _nullRender.get(); }
    ads::LocalAdNetwork& adNetwork() { return *_ads; }
    analytics::LocalAnalytics& analyticsPlatform() { return *_analytics; }
    GameServicesPlatform& gameServices() { return *_gameServices; }
    nlohmann::json Summary() const;
    // The events waiting for the next trace line; none are kept when there is no trace.
    const std::vector<std::string>& pendingEvents() const { return _events; }

    // `--settings`: every stored setting, after --set-int/--set-string, as one JSON object.
    // Returns the exit code.
    static int PrintSettings(const Options& options, std::ostream& out, std::ostream& err);

  private:
    void SetUpGameServices(const content::ProductConfig& config);
    void SetUpShareTarget();
    void Trace();
    // The trace line of the frame just run, without its events.
    nlohmann::json TraceLine() const;
    // Writes or compares the frame's digest when recording or replaying a recording.
    void CheckFrame();
    bool KeepsSummaryLists() const;
    // Records a street when the manager begins one (its direction changes, or a new run starts).
    void NoteStreet();

    Options _options;
    std::unique_ptr<engine::SettingsStore> _settings;
    std::unique_ptr<engine::AudioDevice> _audio;
    std::unique_ptr<engine::LocalClock> _clock;
    // The clock that runs with game time (headless runs, --clock); null otherwise.
    engine::FixedLocalClock* _gameTimeClock = nullptr;
    std::unique_ptr<engine::UrlOpener> _urls;
    std::unique_ptr<ads::LocalAdNetwork> _ads;
    std::unique_ptr<analytics::LocalAnalytics> _analytics;
    std::unique_ptr<engine::HttpClient> _http;
    std::unique_ptr<engine::ImageDecoder> _images;
    std::unique_ptr<engine::DataDir> _dataDir;
    std::unique_ptr<engine::ScoreTable> _scores;
    std::unique_ptr<GameServicesPlatform> _gameServices;
    std::unique_ptr<engine::Clipboard> _clipboard;
    std::unique_ptr<engine::ShareTarget> _shareTarget;
    std::function<void(engine::World&)> _sceneEdit;
    engine::RecordingAudioDevice* _recordingAudio = nullptr;
    engine::RecordingUrlOpener* _recordingUrls = nullptr;
    std::unique_ptr<engine::InputSystem> _input;
    std::unique_ptr<engine::MeshRegistry> _meshes;
    std::unique_ptr<engine::UiSystem> _ui;
    std::unique_ptr<engine::FocusNavigator> _focus;
    std::unique_ptr<engine::NullRenderDevice> _nullRender;
    engine::RenderDevice* _renderDevice = nullptr;
    std::unique_ptr<RenderStack> _render;
    std::unique_ptr<engine::PhysicsWorld> _physics;
    std::unique_ptr<AutoplayBot> _bot;
    std::unique_ptr<engine::ScriptedInput> _script;
    std::unique_ptr<SessionRecorder> _recorder;
    std::unique_ptr<AttractMode> _attract;
    uint64_t _firstDifferentFrame = 0;
    // Declared after the services: the engine and its scene go first.
    std::unique_ptr<engine::Engine> _engine;

    std::ofstream _trace;
    bool _traceFailed = false;
    std::vector<std::string> _events;  // since the last trace line
    // Boardings, deaths and rams; after _events, which it writes to.
    std::unique_ptr<ContactTrace> _contacts;
    engine::Subscription _stateSubscription;
    engine::Subscription _adSubscription;
    engine::Subscription _analyticsSubscription;
    engine::Subscription _boardSubscription;
    engine::Subscription _reportSubscription;
    engine::Subscription _leaderboardSubscription;
    engine::Subscription _captureSubscription;
    engine::Subscription _shareSubscription;
    // Every street begun, in order, for the summary; the run and direction of the latest.
    // Held as plain records, not JSON, so that hours of play keep little.
    struct StreetBegun {
        int run;
        StreetMode mode;
        int length;
    };
    std::vector<StreetBegun> _streets;
    int _streetRun = -1;
    int _streetMode = 0;
    bool _keepSummaryLists = true;
    std::shared_future<content::GameSounds> _sounds;
    bool _keepCallLogs = true;
};

}  // namespace app
