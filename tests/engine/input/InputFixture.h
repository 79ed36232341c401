// An engine with the input system installed, and a shorthand to push events for the next frame.
#pragma once

#include <initializer_list>

#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {

inline engine::InputEvent Pointer(engine::InputEventType type, float x, float y) {
    engine::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

inline engine::InputEvent Simple(engine::InputEventType type) {
    engine::InputEvent e;
    e.type = type;
    return e;
}

class InputTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        input.Install(*engine);
    }
    // The engine goes first; it never calls the system after that.
    void TearDown() override {
        input.Uninstall();
        EngineTest::TearDown();
    }
    void Push(std::initializer_list<engine::InputEvent> events) {
        for (const engine::InputEvent& e : events) input.Push(e);
    }

    engine::InputSystem input;
};

}  // namespace enginetest
