// One run of the game: the engine, its platform services and the scene.
#include "app/GameSession.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <ostream>

#include "app/AttractMode.h"
#include "app/AutoplayBot.h"
#include "app/ContactTrace.h"
#include "app/PlatformServices.h"
#include "app/PlayerTrace.h"
#include "app/RenderStack.h"
#include "app/Replay.h"
#include "app/SessionRecorder.h"
#include "common/GameServicesPlatform.h"
#include "common/GameTypes.h"
#include "common/LocalAdNetwork.h"
#include "common/LocalAnalytics.h"
#include "common/LocalGameServices.h"
#include "common/Social.h"
#include "content/MainScene.h"
#include "content/ProductConfig.h"
#include "engine/Log.h"
#include "engine/ProgramStatic.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/backends/desktop/SystemLocalClock.h"
#include "engine/backends/null/FixedLocalClock.h"
#include "engine/backends/null/MemoryScoreTable.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/backends/null/NullRenderDevice.h"
#include "engine/backends/null/RecordingAudioDevice.h"
#include "engine/backends/null/RecordingShareTarget.h"
#include "engine/backends/null/RecordingUrlOpener.h"
#include "engine/backends/null/ScriptedInput.h"
#include "engine/clock/Ticks.h"
#include "engine/files/DataDir.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/RenderDevice.h"
#include "engine/platform/ScoreTable.h"
#include "engine/platform/ShareTarget.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameManager.h"
#include "services/BoardAdsVantrel.h"
#include "services/GoogleAds.h"
#include "ui/Character.h"
#include "ui/CharacterScroller.h"
#include "ui/CoinManager.h"
#include "ui/HumanManager.h"
#include "ui/ScoreManager.h"
#include "ui/ScreenshotSharer.h"
#include "ui/ShareUIController.h"
#include "ui/UIManager.h"

namespace app {
namespace {

// The UI manager's operations that a script may call: those its buttons call.
bool IsUiOperation(std::string_view operation) {
    return UIManager::IsOperation(operation);
}

// The selected character's name, for the score table's rows.
std::string CurrentCharacterName() {
    const HumanManager* humans = HumanManager::Instance;
    if (humans == nullptr) return {};
    const int index = humans->CurrentHumanIndex();
    if (index < 0 || static_cast<size_t>(index) >= humans->humans.size()) return {};
    const Character* character =
        humans->humans[static_cast<size_t>(index)]->GetComponent<Character>();
    return character != nullptr ? character->characterName : std::string();
}

nlohmann::json SettingsJson(const engine::SettingsStore& store) {
    nlohmann::json all = nlohmann::json::object();
    for (const engine::SettingsEntry& entry : store.AllEntries()) {
        std::visit([&](const auto& value) { all[entry.key] = value; }, entry.value);
    }
    return all;
}

}  // namespace

Options WithHeadlessLimit(Options options) {
    if (options.headless && !options.frames && !options.seconds) options.seconds = 10.0;
    return options;
}

GameSession::GameSession(Options options) : _options(std::move(options)) {}

GameSession::~GameSession() {
    _contacts.reset();
    _attract.reset();
    _render.reset();
    if (_input) _input->Uninstall();
    if (_physics) _physics->Detach();
    if (_engine && _ads) _engine->RemoveSystem(_ads.get());
    if (_engine && _analytics) _engine->RemoveSystem(_analytics.get());
    if (_engine && _gameServices) _engine->RemoveSystem(_gameServices.get());
    _engine.reset();
    _stateSubscription.Reset();
    _adSubscription.Reset();
    _analyticsSubscription.Reset();
    _boardSubscription.Reset();
    _reportSubscription.Reset();
    _leaderboardSubscription.Reset();
    _captureSubscription.Reset();
    _shareSubscription.Reset();
}

std::unique_ptr<engine::SettingsStore> GameSession::OpenSettingsStore(const Options& options) {
    // A replay plays against the settings its recording started from, never the player's own.
    if (options.memorySettings) return std::make_unique<engine::MemorySettingsStore>();
    const engine::DataDir dir = engine::DataDir::Open(options.dataDir, APP_FOLDER);
    if (!dir.IsValid()) {
        engine::Debug::LogWarning("SETTINGS: no data folder; this run's settings will not be kept");
        auto memory = std::make_unique<engine::MemorySettingsStore>();
        memory->standsInForAFile = true;
        return memory;
    }
    return platform::OpenSettings(dir);
}

void GameSession::ApplySets(const Options& options, engine::SettingsStore& store) {
    for (const engine::SettingsEntry& entry : options.startSettings) {
        if (const int* number = std::get_if<int>(&entry.value)) {
            store.SetInt(entry.key, *number);
        } else {
            store.SetString(entry.key, std::get<std::string>(entry.value));
        }
    }
    for (const auto& [key, value] : options.setInts) store.SetInt(key, value);
    for (const auto& [key, value] : options.setStrings) store.SetString(key, value);
    if (!options.setInts.empty() || !options.setStrings.empty()) store.Save();
}

void GameSession::UseSettingsStore(std::unique_ptr<engine::SettingsStore> store) {
    _settings = std::move(store);
}

void GameSession::UseSounds(std::shared_future<content::GameSounds> sounds) {
    _sounds = std::move(sounds);
}

std::filesystem::path GameSession::SoundCacheFolder(const Options& options,
                                                    const engine::SettingsStore& store) {
    // A window starts from the sounds an earlier start made; headless runs, most of them from a
    // fresh folder, make theirs as before, and a store in memory (a replay, a test) leaves the
    // player's folder alone.
    if (options.headless || dynamic_cast<const engine::MemorySettingsStore*>(&store) != nullptr)
        return {};
    const engine::DataDir dir = engine::DataDir::Open(options.dataDir, APP_FOLDER);
    if (!dir.IsValid()) return {};
    return platform::SoundCacheFolder(dir);
}

void GameSession::KeepNoSummaryLists() {
    _keepSummaryLists = false;
    if (_contacts) _contacts->keepLists = false;
}

void GameSession::KeepNoCallLogs() {
    _keepCallLogs = false;
    if (_engine) _engine->keepsCallLogs = false;
    if (_recordingAudio) _recordingAudio->keepsCalls = false;
}

void GameSession::UseMemorySettings() {
    _settings = std::make_unique<engine::MemorySettingsStore>();
}

void GameSession::UseAnalytics(std::unique_ptr<analytics::LocalAnalytics> platform) {
    _analytics = std::move(platform);
}

void GameSession::UseLocalClock(std::unique_ptr<engine::LocalClock> clock) {
    _clock = std::move(clock);
}

void GameSession::UseAudioDevice(std::unique_ptr<engine::AudioDevice> device) {
    _audio = std::move(device);
    _recordingAudio = dynamic_cast<engine::RecordingAudioDevice*>(_audio.get());
}

void GameSession::UseUrlOpener(std::unique_ptr<engine::UrlOpener> opener) {
    _urls = std::move(opener);
    _recordingUrls = dynamic_cast<engine::RecordingUrlOpener*>(_urls.get());
}

void GameSession::UseAdNetwork(std::unique_ptr<ads::LocalAdNetwork> network) {
    _ads = std::move(network);
}

void GameSession::UseHttpClient(std::unique_ptr<engine::HttpClient> client) {
    _http = std::move(client);
}

void GameSession::UseGameServices(std::unique_ptr<GameServicesPlatform> platform) {
    _gameServices = std::move(platform);
}

void GameSession::UseShareTarget(std::unique_ptr<engine::ShareTarget> target) {
    _shareTarget = std::move(target);
}

void GameSession::SetUpShareTarget() {
    if (_shareTarget) return;
    if (_options.headless) {
        _shareTarget = std::make_unique<engine::RecordingShareTarget>();
        return;
    }
    // The pictures go beside the player's other pictures, in a folder named after the game.
    _clipboard = platform::MakeClipboard();
    _shareTarget = platform::MakeShareTarget(*_clipboard, PICTURES_FOLDER);
}

void GameSession::SetUpGameServices(const content::ProductConfig& config) {
    if (_gameServices) return;
    _scores = platform::OpenScores(*_settings);
    if (!_scores) _scores = std::make_unique<engine::MemoryScoreTable>();
    auto local =
        std::make_unique<LocalGameServices>(*_scores, *_clock, std::vector{config.leaderboardId});
    local->currentCharacter = [] { return CurrentCharacterName(); };
    _gameServices = std::move(local);
}

void GameSession::UseRenderDevice(engine::RenderDevice* device) {
    _renderDevice = device;
}

void GameSession::EditScene(std::function<void(engine::World&)> edit) {
    _sceneEdit = std::move(edit);
}

bool GameSession::Init(std::string& error) {
    // A session is a program start: nothing of an earlier session in this process carries over.
    engine::ResetProgramStatics();
    engine::Random::InitState(_options.seed);

    if (!_settings) _settings = OpenSettingsStore(_options);
    ApplySets(_options, *_settings);
    if (!_audio) UseAudioDevice(std::make_unique<engine::RecordingAudioDevice>());
    if (!_clock && !_options.recordFile.empty() && !_options.headless && !_options.clockGiven) {
        // A recorded window session starts at the real time of day but then runs its clock
        // with game time, as a replay of it will.
        const engine::SystemLocalClock system;
        _options.clockStartUtc = system.NowUtc();
        _options.clockOffsetSeconds = system.UtcOffsetAt(_options.clockStartUtc);
        _options.clockGiven = true;
    }
    if (!_clock && (_options.headless || _options.clockGiven)) {
        // What a run shows of the time of day (the reward countdown) must not depend on when it
        // was started.
        auto clock = std::make_unique<engine::FixedLocalClock>(_options.clockStartUtc,
                                                               _options.clockOffsetSeconds);
        _gameTimeClock = clock.get();
        _clock = std::move(clock);
    }
    if (!_clock) _clock = std::make_unique<engine::SystemLocalClock>();
    if (!_urls) {
        if (_options.headless) {
            UseUrlOpener(std::make_unique<engine::RecordingUrlOpener>());
        } else {
            UseUrlOpener(platform::MakeUrlOpener());
        }
    }

    if (!_http) _http = platform::MakeHttpClient();
    _images = platform::MakeImageDecoder();
    _dataDir =
        std::make_unique<engine::DataDir>(engine::DataDir::Open(_options.dataDir, APP_FOLDER));
    SetUpShareTarget();

    if (!_options.inputFile.empty()) {
        if (!IsReadableFile(_options.inputFile)) {
            error = fmt::format("cannot read the input file {}", _options.inputFile);
            return false;
        }
        _script = std::make_unique<engine::ScriptedInput>();
        _script->isKnownUiOperation = [](std::string_view operation) {
            return IsUiOperation(operation);
        };
        _script->onUiOperation = [this](std::string_view operation) {
            if (_recorder) _recorder->NoteUiOperation(_engine->frameCount(), operation);
            RunUiOperation(operation);
        };
        // A recording's header was read before the session (ApplyRecording).
        _script->onHeaderLine = [](std::string_view name, std::string_view /*rest*/) {
            return IsRecordingHeaderName(name)
                       ? std::string()
                       : fmt::format("'{}' is not a frame number (1 or more)", name);
        };
        _script->LoadFile(_options.inputFile);  // bad lines are reported and skipped
    }
    if (!_options.recordFile.empty()) {
        _recorder = std::make_unique<SessionRecorder>();
        if (!_recorder->Open(_options.recordFile, error)) return false;
    }

    if (!_options.traceFile.empty()) {
        _trace.open(_options.traceFile, std::ios::out | std::ios::trunc);
        if (!_trace) {
            error = fmt::format("cannot write the trace file {}", _options.traceFile);
            return false;
        }
    }

    _engine = std::make_unique<engine::Engine>();
    if (!_keepCallLogs) KeepNoCallLogs();
    // The scene's builder reads the product settings, which the game services need too.
    const content::ProductConfig config = content::RegisterMainScene(
        *_engine, _options.configFile, _sceneEdit,
        _options.noAds ? std::optional<bool>(false) : std::nullopt,
        _sounds.valid() ? _sounds
                        : content::GameSounds::Prepare(SoundCacheFolder(_options, *_settings)));
    SetUpGameServices(config);
    _engine->Provide<engine::SettingsStore>(_settings.get());
    _engine->Provide<engine::AudioDevice>(_audio.get());
    _engine->Provide<engine::LocalClock>(_clock.get());
    _engine->Provide<engine::UrlOpener>(_urls.get());
    if (!_ads) _ads = std::make_unique<ads::LocalAdNetwork>();
    _engine->Provide<ads::AdNetwork>(_ads.get());
    _engine->AddSystem(_ads.get());
    if (!_analytics) {
        std::filesystem::path file;
        // A store in memory keeps nothing, and neither does the log beside it (tests).
        if (dynamic_cast<engine::MemorySettingsStore*>(_settings.get()) == nullptr) {
            const engine::DataDir dir = engine::DataDir::Open(_options.dataDir, APP_FOLDER);
            if (dir.IsValid()) file = dir.File(analytics::LocalAnalytics::FILE_NAME);
        }
        _analytics = std::make_unique<analytics::LocalAnalytics>(file);
    }
    // A link handed over on the command line arrives as the platform's own deep link would.
    if (!_options.deepLink.empty()) _analytics->QueueDeeplink(_options.deepLink);
    _engine->Provide<analytics::AnalyticsPlatform>(_analytics.get());
    _engine->AddSystem(_analytics.get());
    _analyticsSubscription = _analytics->Recorded.Subscribe(
        [this](std::string_view kind) { _events.push_back(fmt::format("analytics:{}", kind)); });
    _engine->Provide<engine::HttpClient>(_http.get());
    _engine->Provide<engine::ImageDecoder>(_images.get());
    _engine->Provide<engine::DataDir>(_dataDir.get());
    _engine->Provide<GameServicesPlatform>(_gameServices.get());
    _engine->Provide<engine::ShareTarget>(_shareTarget.get());
    _engine->AddSystem(_gameServices.get());
    // Meshes register as the scene wakes, so the registry exists before the first load; the UI
    // system takes pointer presses on buttons before the game's steering sees them.
    _meshes = std::make_unique<engine::MeshRegistry>();
    _engine->Provide<engine::MeshRegistry>(_meshes.get());
    _ui = std::make_unique<engine::UiSystem>(_engine->world());
    // Keys reach the focused button before the game reads Space as steering.
    _focus = std::make_unique<engine::FocusNavigator>(*_ui);
    _engine->Provide<engine::FocusNavigator>(_focus.get());
    _physics = std::make_unique<engine::PhysicsWorld>();
    _physics->Attach(*_engine);

    _stateSubscription =
        GameManager::GameStateChanged.Subscribe([this](GameState now, GameState /*old*/) {
            _events.push_back(fmt::format("state:{}", ToString(now)));
        });
    _adSubscription = GoogleAds::AdActivity.Subscribe(
        [this](std::string_view what) { _events.push_back(fmt::format("ad:{}", what)); });
    _boardSubscription = BoardAdsVantrel::Traced.Subscribe(
        [this](const char* what) { _events.push_back(fmt::format("promo:{}", what)); });
    _reportSubscription = Social::ScoreReported.Subscribe([this](std::int64_t score, bool ok) {
        _events.push_back(fmt::format("report:{}:{}", score, ok ? "ok" : "failed"));
    });
    _shareSubscription = ShareUIController::Shared.Subscribe(
        [this](const std::string& format) { _events.push_back("share:" + format); });
    _captureSubscription =
        ScreenshotSharer::Captured.Subscribe([this] { _events.emplace_back("capture"); });
    _leaderboardSubscription = Social::LeaderboardShown.Subscribe(
        [this](const std::string& /*leaderboard*/) { _events.emplace_back("leaderboard:show"); });
    _contacts = std::make_unique<ContactTrace>(
        _events, [this] { return _engine->scenes().loadCount() - 1; },
        [this] { return _engine->time(); });
    _contacts->keepLists = KeepsSummaryLists();
    _contacts->keepEvents = _trace.is_open();
    _engine->scenes().sceneLoaded.Add([this](const std::string& /*name*/) {
        if (_engine && _engine->scenes().loadCount() > 1) _events.emplace_back("restart");
    });

    _input = std::make_unique<engine::InputSystem>();
    _input->Install(*_engine);
    if (_script) _input->AddSource(_script.get());
    if (_options.autoplay) {
        _bot = std::make_unique<AutoplayBot>(_engine->world());
        _input->AddSource(_bot.get());
    }
    // After every source that plays: it writes down what they and the window gave the frame.
    if (_recorder) _input->AddSource(_recorder.get());
    // Last: while the title's bot plays it holds back what everything before it gave the frame.
    _attract = std::make_unique<AttractMode>(*_engine, *_input, *_settings);
    _attract->changed = [this](bool playing) {
        _events.emplace_back(playing ? "attract:start" : "attract:end");
    };
    _input->AddSource(_attract.get());
    // Every run builds its frames, and builds them before the scene wakes: the models and the
    // screen's size are what the scene sees from its first frame, whether a window shows it or not.
    if (!_renderDevice) {
        _nullRender = std::make_unique<engine::NullRenderDevice>();
        // A replay sees the screen its session was played on: the camera's view and the
        // pointer's pixels depend on it.
        if (_options.screenWidth > 0 && _options.screenHeight > 0)
            _nullRender->SetScreenSize({_options.screenWidth, _options.screenHeight});
        _renderDevice = _nullRender.get();
    }
    _engine->Provide<engine::RenderDevice>(_renderDevice);
    const glm::ivec2 screen = _renderDevice->ScreenSize();
    engine::Screen::SetResolution(screen.x, screen.y);
    _render = std::make_unique<RenderStack>(*this, _renderDevice);
    _ui->SetScreenSize(engine::Screen::width(), engine::Screen::height());
    if (_recorder) {
        _recorder->WriteHeader(
            RecordingHeader(_options, screen.x, screen.y, _settings->AllEntries()));
    }
    _input->SetPointerListener([this](const engine::InputEvent& e) {
        switch (e.type) {
            case engine::InputEventType::PointerDown:
                return _ui->PointerDown(e.x, e.y);
            case engine::InputEventType::PointerUp:
                return _ui->PointerUp(e.x, e.y);
            case engine::InputEventType::PointerMove:
                _ui->PointerMove(e.x, e.y);
                return false;
            default:
                return false;
        }
    });

    _input->SetKeyListener([this](engine::KeyCode key) { return _focus->OnKey(key); });

    platform::NoteCrossPromotionServer(*_http, config.crossPromotionBaseUrl);
    _engine->scenes().LoadNow(_engine->world(), content::MAIN_SCENE);
    return true;
}

bool GameSession::Start(std::ostream& err) {
    std::string error;
    if (Init(error)) return true;
    err << "undead-avenue: " << error << "\n";
    return false;
}

void GameSession::Step(double dt) {
    // The recorder's clock is the frames': clips end when game time says they do, and a paused
    // game's sounds still play out.
    if (_recordingAudio) _recordingAudio->SetNow(_engine->unscaledTime() + dt);
    if (_gameTimeClock) {
        const double elapsed = _engine->unscaledTime() + dt;
        _gameTimeClock->SetNowUtc(_options.clockStartUtc +
                                  std::llround(elapsed * engine::Ticks::PER_SECOND));
    }
    // Finished transfers hand over their answers before the frame's routines look for them.
    _http->Poll();
    if (_recorder && dt != 1.0 / _options.fps)
        _recorder->NoteFrameTime(_engine->frameCount() + 1, dt);
    _engine->Frame(dt);
    _audio->Update();
    NoteStreet();
    // A press the UI did not take (or a Space no menu took) is the player's steering tap.
    if (_input->steerDown()) _events.emplace_back("tap");
    CheckFrame();
    Trace();
    // The events belong to the next trace line; with no trace to take them (a window, most
    // runs) they would pile up for as long as the game is played.
    if (!_trace.is_open()) _events.clear();
}

bool GameSession::Finished() const {
    if (_engine->quitRequested) return true;
    if (_options.frames) return static_cast<int64_t>(_engine->frameCount()) >= *_options.frames;
    // Counted in frame time, which runs on through a pause: a paused run still ends.
    if (_options.seconds) return _engine->unscaledTime() + 1e-9 >= *_options.seconds;
    return false;
}

bool GameSession::RunUiOperation(std::string_view operation) {
    GameManager* manager = GameManager::Instance();
    if (!IsUiOperation(operation)) {
        engine::Debug::LogWarning(fmt::format("INPUT: unknown ui operation \"{}\"", operation));
        return false;
    }
    if (manager == nullptr) {
        engine::Debug::LogWarning(
            fmt::format("INPUT: ui {} with no game manager in the scene", operation));
        return false;
    }
    if (manager->uiManager == nullptr) {
        engine::Debug::LogWarning(
            fmt::format("INPUT: ui {} with no UI manager in the scene", operation));
        return false;
    }
    return manager->uiManager->RunOperation(operation);
}

double GameSession::FrameTime(double measured) const {
    if (_script) {
        if (const std::optional<double> recorded = _script->FrameTime(_engine->frameCount() + 1))
            return *recorded;
    }
    return measured;
}

void GameSession::CheckFrame() {
    const bool replayChecks = _script && _script->hasChecks();
    if (!_recorder && !replayChecks) return;
    const uint64_t frame = _engine->frameCount();
    const std::string digest = StateDigest(TraceLine());
    if (_recorder) _recorder->NoteCheck(frame, digest);
    if (!replayChecks || _firstDifferentFrame != 0) return;
    const std::string* recorded = _script->Check(frame);
    if (recorded == nullptr || *recorded == digest) return;
    _firstDifferentFrame = frame;
    engine::Debug::LogWarning(fmt::format(
        "REPLAY: frame {} plays differently from the recording (its check {}, the replay's {})",
        frame, *recorded, digest));
}

std::string GameSession::StateDigest(const nlohmann::json& line) {
    // What the player sees of the run, field by field; a field added to the trace later does
    // not make every kept recording differ.
    static const char* const FIELDS[] = {"frame",
                                         "t",
                                         "run",
                                         "state",
                                         "score",
                                         "coins",
                                         "street_mode",
                                         "player_street_mode",
                                         "camera_mode",
                                         "is_player",
                                         "x",
                                         "z",
                                         "vx",
                                         "vy",
                                         "forward_speed",
                                         "lateral_speed",
                                         "speed_factor",
                                         "total_distance",
                                         "death_cause"};
    std::string text;
    for (const char* field : FIELDS) {
        const auto found = line.find(field);
        text += found == line.end() ? "null" : found->dump();
        text += ',';
    }
    // FNV-1a, 64 bits.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return fmt::format("{:016x}", hash);
}

bool GameSession::KeepsSummaryLists() const {
    return _keepSummaryLists && (_options.headless || !_options.summaryFile.empty());
}

void GameSession::Trace() {
    if (!_trace.is_open()) {
        _events.clear();  // nobody writes them down; they must not pile up
        return;
    }
    const uint64_t frame = _engine->frameCount();
    if (frame % static_cast<uint64_t>(_options.traceEvery) != 0) return;
    nlohmann::json line = TraceLine();
    line["attract"] = _attract && _attract->playing();
    line["events"] = _events;
    _events.clear();
    _trace << line.dump() << '\n';
    // A full disk or a closed pipe: the run goes on, and its end reports the loss.
    if (!_trace && !_traceFailed) {
        _traceFailed = true;
        engine::Debug::LogWarning(fmt::format("TRACE: could not write {}", _options.traceFile));
    }
}

nlohmann::json GameSession::TraceLine() const {
    const uint64_t frame = _engine->frameCount();
    nlohmann::json line;
    line["frame"] = frame;
    line["t"] = _engine->time();
    line["run"] = _engine->scenes().loadCount() - 1;
    const GameManager* manager = GameManager::Instance();
    line["state"] = manager ? nlohmann::json(ToString(manager->GameState())) : nlohmann::json();
    line["score"] = ScoreManager::Instance() ? nlohmann::json(ScoreManager::Instance()->Score())
                                             : nlohmann::json();
    line["coins"] =
        CoinManager::Instance ? nlohmann::json(CoinManager::Instance->Coins()) : nlohmann::json();
    line["street_mode"] =
        manager ? nlohmann::json(ToString(manager->streetMode)) : nlohmann::json();
    line["is_loading_land"] = manager ? nlohmann::json(manager->isLoadingLand) : nlohmann::json();
    AddPlayerTrace(line, manager);
    const UIManager* ui = manager ? manager->uiManager : nullptr;
    line["ui_visible"] = ui ? nlohmann::json(ui->VisibleElements()) : nlohmann::json::array();
    // The daily-reward button's label while the button is on the screen.
    const bool rewardShown = ui && ui->dailyRewardBtn && ui->dailyRewardBtn->activeInHierarchy();
    line["reward_label"] =
        rewardShown ? nlohmann::json(ui->dailyRewardBtnText->text) : nlohmann::json();
    // The centred copy of the character carousel while it is on the screen.
    const CharacterScroller* carousel = ui ? ui->characterScroller : nullptr;
    if (carousel && carousel->isActiveAndEnabled() && carousel->currentHuman) {
        const engine::Transform* tf = carousel->currentHuman->transform();
        line["carousel"] = {{"index", carousel->CurrentIndex()},
                            {"x", tf->position().x},
                            {"scale", tf->localScale().x},
                            {"yaw", tf->eulerAngles().y}};
    } else {
        line["carousel"] = nullptr;
    }
    return line;
}

bool GameSession::FinishWrites(std::ostream& err) {
    bool written = true;
    if (_recorder) {
        std::string error;
        if (!_recorder->Finish(_engine->frameCount(), error)) {
            err << "undead-avenue: " << error << "\n";
            written = false;
        }
    }
    if (!_options.summaryFile.empty()) {
        std::ofstream out(_options.summaryFile, std::ios::out | std::ios::trunc);
        out << Summary().dump() << '\n';
        out.close();
        if (!out) {
            err << "undead-avenue: could not write the summary file " << _options.summaryFile
                << "\n";
            written = false;
        }
    }
    if (!_trace.is_open()) return written;
    _trace.flush();
    _trace.close();
    if (!_trace || _traceFailed) {
        err << "undead-avenue: could not write the trace file " << _options.traceFile << "\n";
        return false;
    }
    return written;
}

bool GameSession::Verify(std::ostream& err) const {
    if (_options.verifyFile.empty()) return true;
    std::ifstream in(_options.verifyFile);
    const nlohmann::json expected = nlohmann::json::parse(in, nullptr, false);
    if (!expected.is_object()) {
        err << "undead-avenue: --verify " << _options.verifyFile
            << " holds no summary (one JSON object)\n";
        return false;
    }
    const nlohmann::json actual = Summary();
    if (actual == expected && _firstDifferentFrame == 0) return true;
    err << "undead-avenue: the replay of " << _options.inputFile;
    if (_firstDifferentFrame != 0) {
        err << " plays differently from frame " << _firstDifferentFrame << " on";
    } else {
        err << " played every recorded frame alike";
    }
    if (actual == expected) {
        err << ", yet ends with the summary of " << _options.verifyFile << "\n";
    } else {
        err << " and ends with another summary than " << _options.verifyFile
            << " (a JSON patch from it to the replay's):\n"
            << nlohmann::json::diff(expected, actual).dump(2) << "\n";
    }
    return false;
}

nlohmann::json GameSession::Summary() const {
    nlohmann::json s;
    s["frames"] = _engine->frameCount();
    // Game time sums 1/fps steps; rounded to the microsecond so 600 frames read 10,
    // not 9.999999999998.
    s["game_seconds"] = std::round(_engine->time() * 1e6) / 1e6;
    s["seed"] = _options.seed;
    const GameManager* manager = GameManager::Instance();
    s["state"] = manager ? nlohmann::json(ToString(manager->GameState())) : nlohmann::json();
    s["game_count"] = GameManager::GameCount();
    const ScoreManager* score = ScoreManager::Instance();
    s["score"] = score ? nlohmann::json(score->Score()) : nlohmann::json();
    s["high_score"] = score ? nlohmann::json(score->HighScore()) : nlohmann::json();
    s["coins"] =
        CoinManager::Instance ? nlohmann::json(CoinManager::Instance->Coins()) : nlohmann::json();
    nlohmann::json streets = nlohmann::json::array();
    for (const StreetBegun& street : _streets)
        streets.push_back(
            {{"run", street.run}, {"mode", ToString(street.mode)}, {"length", street.length}});
    s["streets"] = std::move(streets);
    if (_contacts) _contacts->AddToSummary(s);
    return s;
}

void GameSession::NoteStreet() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->streetMode == StreetMode::NONE) return;
    const int run = _engine->scenes().loadCount() - 1;
    const int mode = static_cast<int>(manager->streetMode);
    // Streets alternate between the axes, so a new direction is always a new street.
    if (run == _streetRun && mode == _streetMode) return;
    _streetRun = run;
    _streetMode = mode;
    const auto length = static_cast<int>(manager->CurrentStreetLength());
    // Only a headless run, or one asked for its summary, lists them.
    if (KeepsSummaryLists()) _streets.push_back({run, manager->streetMode, length});
    if (_trace.is_open())
        _events.push_back(fmt::format("street:{}:{}", ToString(manager->streetMode), length));
}

int GameSession::PrintSettings(const Options& options, std::ostream& out, std::ostream& /*err*/) {
    const std::unique_ptr<engine::SettingsStore> store = GameSession::OpenSettingsStore(options);
    ApplySets(options, *store);
    out << SettingsJson(*store).dump() << "\n";
    return 0;
}

}  // namespace app
