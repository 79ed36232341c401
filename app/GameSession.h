// One run of the game: the engine, its platform services and the scene, stepped frame by frame.
// The headless runner, the window and the scenario tests all drive the game through this.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "engine/Engine.h"

namespace app {

class GameSession {
public:
    explicit GameSession(Options options);
    ~GameSession();

    // Sets up services and loads the scene "Main"; false with `error` set when it cannot.
    bool Init(std::string& error);
    // One frame of `dt` seconds (headless runs pass 1 / fps).
    void Step(double dt);
    // True once the run's --frames or --seconds are used up, or the game asked to quit.
    bool Finished() const;

    engine::Engine& engine() { return *_engine; }
    const Options& options() const { return _options; }
    nlohmann::json Summary() const;

private:
    Options _options;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace app
