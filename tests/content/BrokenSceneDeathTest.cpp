// The scene "Main" with one part left out stops at once, saying what the scene is missing.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/GameObject.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/SettingsStore.h"
#include "game/GameManager.h"
#include "tests/game/SceneFixture.h"

namespace {

// Each case pairs an edit of the scene with the text the process must die with. The suite at the
// end runs the test once per entry of BROKEN; the test hands breakIt to the fixture through
// sceneEdit and then starts the session.
struct BrokenScene {
    const char* name;
    // Runs on the built scene before it wakes.
    std::function<void(engine::World&)> breakIt;
    // EXPECT_DEATH searches the child's stderr for this as a regular expression, so brackets or
    // dots in a message would need escaping.
    const char* message;
};

// gtest finds this by argument-dependent lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const BrokenScene& broken, std::ostream* out) {
    *out << broken.name;
}

// EXPECT, because ASSERT only compiles in functions returning void.
engine::GameObject* Named(engine::World& world, const char* name) {
    engine::GameObject* found = world.Find(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class BrokenSceneDeathTest : public gametest::SceneTest,
                             public ::testing::WithParamInterface<BrokenScene> {
  protected:
    void SetUp() override {
        // The child process starts the test binary afresh and runs just this case, instead of
        // carrying on from a bare fork.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        SceneTest::SetUp();
    }
};

TEST_P(BrokenSceneDeathTest, StopsWithWhatTheSceneLacks) {
    // The whole block runs in the child, so the parent's sceneEdit is never set.
    EXPECT_DEATH(
        {
            sceneEdit = GetParam().breakIt;
            StartSession();
            Seconds(1.0);
        },
        GetParam().message);
}

const BrokenScene BROKEN[] = {
    {"NoScoreManager", [](engine::World& world) { world.Destroy(Named(world, "ScoreManager")); },
     "CHECK: put a ScoreManager in the scene"},
    {"HouseContainerWithoutItsChildren",
     [](engine::World& world) {
         Named(world, "GameManager")->GetComponent<GameManager>()->houseManager =
             world.CreateGameObject("EmptyHouses");
     },
     "CHECK: give the house container its four children, one per house size"},
    {"NoSettingsStore",
     [](engine::World&) { engine::Engine::Current().Provide<engine::SettingsStore>(nullptr); },
     "CHECK: provide a SettingsStore to the engine before the scene loads"},
    {"NoAudioDevice",
     [](engine::World&) { engine::Engine::Current().Provide<engine::AudioDevice>(nullptr); },
     "CHECK: provide an AudioDevice to the engine before the scene loads"},
    {"NoSoundManager", [](engine::World& world) { world.Destroy(Named(world, "SoundManager")); },
     "CHECK: put a SoundManager in the scene"},
    {"LoadOfASceneNeverRegistered",
     [](engine::World&) { engine::Engine::Current().scenes().LoadScene("Street"); },
     "CHECK: register a scene with the SceneManager before loading it by name"},
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Main, BrokenSceneDeathTest, ::testing::ValuesIn(BROKEN),
                         [](const auto& broken) { return std::string(broken.param.name); });

}  // namespace
