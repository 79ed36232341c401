// The real scene with its screens, driven by scripted pointer clicks on the real buttons.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/backends/null/ScriptedInput.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/SceneFixture.h"
#include "ui/UIManager.h"

namespace uitest {

class UiSceneTest : public gametest::SceneTest {
  protected:
    // Starts the program and lets the start screen come up (the reward button follows 0.1 s
    // after start-up).
    void StartProgram(app::Options options = {}) {
        StartSession(options);
        // Each program start reads its own script from frame 1.
        script = std::make_unique<engine::ScriptedInput>();
        session->input().AddSource(script.get());
        Seconds(0.2);
    }

    // The how-to-play panel has been seen by this install.
    void TutorialSeen() { storedBefore.push_back({UIManager::TUTORIAL_AUTO_DISPLAY_PPK, 1}); }

    UIManager& ui() {
        UIManager* manager = GameManager::Instance() ? GameManager::Instance()->uiManager : nullptr;
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    bool Visible(const std::string& element) {
        const std::vector<std::string> visible = ui().VisibleElements();
        return std::find(visible.begin(), visible.end(), element) != visible.end();
    }

    engine::GameObject* Child(engine::GameObject* parent, const char* path) {
        engine::Transform* found = parent->transform()->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? found->gameObject() : nullptr;
    }

    // Where the pointer must go to press the element, in pixels with y from the top.
    engine::Vector2 CentreOf(engine::GameObject* element) {
        auto* rect = element->GetComponent<engine::RectTransform>();
        EXPECT_NE(rect, nullptr);
        const engine::UiRect r = rect->GetScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    // Queues script lines for the coming frames: "+0" is the next frame.
    void Script(const std::vector<std::pair<int, std::string>>& lines) {
        std::ostringstream text;
        const uint64_t next = session->engine().frameCount() + 1;
        for (const auto& [offset, action] : lines)
            text << next + static_cast<uint64_t>(offset) << ' ' << action << '\n';
        std::istringstream in(text.str());
        EXPECT_TRUE(script->Load(in).empty());
    }

    // A press in one frame and its release in the next, on the element's centre.
    void Click(engine::GameObject* element) {
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(element->activeInHierarchy()) << element->name << " is not on the screen";
        const engine::Vector2 p = CentreOf(element);
        Script({{0, fmt::format("pointer down {} {}", p.x, p.y)},
                {1, fmt::format("pointer up {} {}", p.x, p.y)}});
        Frames(2);
    }

    // Ends a run as a player does: the header's pause button, then END RUN on the pause card.
    void EndRun() {
        Click(Child(ui().header, "PauseBtn"));
        ASSERT_EQ(GameManager::Instance()->GameState(), GameState::Paused);
        Click(Child(ui().pauseUI, "Card/EndRunBtn"));
    }

    void PressBack() {
        Script({{0, "key escape"}});
        Frames(1);
    }

    std::unique_ptr<engine::ScriptedInput> script;
};

}  // namespace uitest
