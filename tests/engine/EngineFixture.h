// A fresh engine per test, with a helper to run frames at 60 fps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::Clear();
        engine = std::make_unique<engine::Engine>();
    }
    void TearDown() override { engine.reset(); }

    engine::World& world() { return engine->world(); }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }

    std::unique_ptr<engine::Engine> engine;
};

// A shared journal that test components append to, to check the order of calls.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

}  // namespace enginetest
