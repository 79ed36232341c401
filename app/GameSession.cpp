// One run of the game: the engine, its platform services and the scene.
#include "app/GameSession.h"

#include "content/MainScene.h"
#include "engine/Random.h"

namespace app {

GameSession::GameSession(Options options) : _options(std::move(options)) {}

GameSession::~GameSession() = default;

bool GameSession::Init(std::string& /*error*/) {
    engine::Random::InitState(_options.seed);
    _engine = std::make_unique<engine::Engine>();
    content::RegisterMainScene(*_engine);
    _engine->scenes().LoadNow(_engine->world(), content::MAIN_SCENE);
    return true;
}

void GameSession::Step(double dt) { _engine->Frame(dt); }

bool GameSession::Finished() const {
    if (_engine->quitRequested) return true;
    if (_options.frames) return static_cast<int64_t>(_engine->frameCount()) >= *_options.frames;
    if (_options.seconds) return _engine->time() + 1e-9 >= *_options.seconds;
    return false;
}

nlohmann::json GameSession::Summary() const {
    nlohmann::json s;
    s["frames"] = _engine->frameCount();
    s["game_seconds"] = _engine->time();
    s["seed"] = _options.seed;
    return s;
}

}  // namespace app
