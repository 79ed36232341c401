// The title screen's attract mode: the bot plays behind "TAP TO PLAY" until the player comes back.
#include "app/AttractMode.h"

#include <algorithm>

#include "app/AutoplayBot.h"
#include "common/AnalyticsPlatform.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SettingsStore.h"
#include "game/GameManager.h"
#include "ui/CoinManager.h"
#include "ui/UIManager.h"

namespace app {
namespace {

// What a person does, as opposed to what the window does to the game (closing, resizing,
// focus): these are held back while the bot plays.
bool IsPersonsInput(const engine::InputEvent& event) {
    switch (event.type) {
        case engine::InputEventType::PointerDown:
        case engine::InputEventType::PointerMove:
        case engine::InputEventType::PointerUp:
        case engine::InputEventType::Tap:
        case engine::InputEventType::Key:
        case engine::InputEventType::Back:
        case engine::InputEventType::Pause:
            return true;
        default:
            return false;
    }
}

// The screens a title shows; anything else open (the carousel, settings, a dialog, the
// how-to-play card) means someone is using the menu.
bool IsTitleElement(const std::string& name) {
    static const char* const TITLE[] = {"mainCanvas",
                                        "header",
                                        "title",
                                        "score",
                                        "newBestScore",
                                        "playBtn",
                                        "characterSelectBtn",
                                        "menuButtons",
                                        "dailyRewardBtn",
                                        "soundOnBtn",
                                        "soundOffBtn",
                                        "musicOnBtn",
                                        "musicOffBtn",
                                        "leaderboardBtn",
                                        "vehicleMark",
                                        "vehiclePreviewMark"};
    return std::any_of(std::begin(TITLE), std::end(TITLE),
                       [&](const char* title) { return name == title; });
}

// The overlay waits inactive among the screens, where World::Find (active objects only) does not
// look.
engine::GameObject* FindAnywhere(const engine::GameObject& object, std::string_view name) {
    for (const auto& child : object.children()) {
        if (child->name == name) return child.get();
        if (engine::GameObject* found = FindAnywhere(*child, name)) return found;
    }
    return nullptr;
}

engine::GameObject* FindAnywhere(const engine::World& world, std::string_view name) {
    for (const auto& root : world.roots()) {
        if (root->name == name) return root.get();
        if (engine::GameObject* found = FindAnywhere(*root, name)) return found;
    }
    return nullptr;
}

}  // namespace

AttractMode::AttractMode(engine::Engine& engine, engine::InputSystem& input,
                         engine::SettingsStore& store)
    : _engine(engine), _input(input), _store(store) {
    _unloaded = _engine.scenes().sceneUnloaded.Subscribe([this](const std::string& /*name*/) {
        if (_returning) Restore();
    });
}

AttractMode::~AttractMode() = default;

bool AttractMode::OnTitle() const {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->GameState() != GameState::Prepare || GameManager::isRestart)
        return false;
    const UIManager* ui = manager->uiManager;
    if (ui == nullptr) return false;
    const std::vector<std::string> visible = ui->VisibleElements();
    return std::find(visible.begin(), visible.end(), "playBtn") != visible.end() &&
           std::all_of(visible.begin(), visible.end(), IsTitleElement);
}

void AttractMode::Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) {
    const double now = _engine.unscaledTime();
    const double dt = now - _lastTime;
    _lastTime = now;
    if (!playing()) {
        if (!out.empty() || !OnTitle() || idleSeconds <= 0.0) {
            _idle = 0.0;
            return;
        }
        _idle += dt;
        if (_idle + 1e-9 < idleSeconds) return;
        Begin();
    }
    const size_t before = out.size();
    std::erase_if(out, IsPersonsInput);
    if (_returning) return;
    const bool personCame = out.size() != before;
    const GameManager* manager = GameManager::Instance();
    const bool runOver = manager == nullptr || manager->GameState() == GameState::GameOver;
    if (personCame || runOver || !out.empty()) {
        End();
        return;
    }
    _bot->Poll(frame, out);
}

void AttractMode::Begin() {
    engine::Debug::Log("ATTRACT: the title was left alone; the bot plays a run");
    _idle = 0.0;
    _throwaway = std::make_unique<engine::MemorySettingsStore>(_store.AllEntries());
    _engine.Provide<engine::SettingsStore>(_throwaway.get());
    _analytics = _engine.Service<analytics::AnalyticsPlatform>();
    _engine.Provide<analytics::AnalyticsPlatform>(nullptr);
    _gameCount = GameManager::GameCount();
    _bot = std::make_unique<AutoplayBot>(_engine.world());
    _overlay = FindAnywhere(_engine.world(), OVERLAY_NAME);
    if (_overlay != nullptr) {
        _overlay->SetActive(true);
    } else {
        engine::Debug::LogWarning(
            "ATTRACT: the screens have no AttractUI; the bot plays unlabelled");
    }
    if (changed) changed(true);
}

void AttractMode::End() {
    engine::Debug::Log("ATTRACT: back to the title");
    _bot.reset();
    if (_overlay != nullptr) _overlay->SetActive(false);
    _overlay = nullptr;
    _returning = true;
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        Restore();
        return;
    }
    // The rest of this frame still belongs to the bot's run (its score and coins may still
    // count), so the player's store comes back only once that scene is gone.
    manager->QuitToTitle();
}

void AttractMode::Restore() {
    _returning = false;
    _engine.Provide<engine::SettingsStore>(&_store);
    _engine.Provide<analytics::AnalyticsPlatform>(_analytics);
    _throwaway.reset();
    GameManager::RestoreGameCount(_gameCount);
    // The services outlive the scene: they read back what the player has, not what the bot won.
    if (CoinManager::Instance) CoinManager::Instance->Reset();
    if (_input.pointerHeld()) {
        // The bot's finger leaves off every button, so nothing is clicked on the way out.
        engine::InputEvent up;
        up.type = engine::InputEventType::PointerUp;
        up.x = -1.0f;
        up.y = -1.0f;
        _input.Push(up);
    }
    _idle = 0.0;
    if (changed) changed(false);
}

}  // namespace app
