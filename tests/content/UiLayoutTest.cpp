// The layout file: the shipped screens build whole, and a broken file still leaves a working UI.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/engine/EngineFixture.h"
#include "ui/CharacterScroller.h"
#include "ui/RewardUIController.h"
#include "ui/UIManager.h"
#include "ui/UiAnimations.h"

namespace {

using content::UiLayout;

class UiLayoutTest : public enginetest::EngineTest {
  protected:
    // Elements are created between BeginLoading and EndLoading, and the pair must stay around
    // Build, so that a test looks at the screens only after the world has finished loading them.
    UIManager* Build(const UiLayout& layout) {
        world().BeginLoading();
        UIManager* ui = layout.Build(world());
        world().EndLoading();
        return ui;
    }
    // The name given here is the one that the expected warnings carry, as in "UI: test.json is not
    // valid JSON"; change both together.
    UIManager* BuildText(const std::string& text) {
        return Build(UiLayout::Parse(text, "test.json"));
    }
};

// Walks an element and its children depth first and gathers the operation names from their
// buttons. The set keeps a name once however many buttons call it. A button must have an onClick
// list, because looking up an absent key in a const json object is not allowed; button and
// children themselves may be absent.
void CollectCalls(const nlohmann::json& element, std::set<std::string>& calls) {
    if (!element.is_object()) return;
    if (element.contains("button")) {
        for (const auto& call : element["button"]["onClick"]) calls.insert(call.get<std::string>());
    }
    if (element.contains("children")) {
        for (const auto& child : element["children"]) CollectCalls(child, calls);
    }
}

TEST_F(UiLayoutTest, TheShippedLayoutBuildsEveryElementAndEveryButtonOperation) {
    UIManager* ui = Build(UiLayout::Load(UiLayout::DefaultFile()));
    EXPECT_FALSE(engine::Debug::Contains("UI:"));

    const engine::GameObject* elements[] = {ui->mainCanvas,
                                            ui->characterSelectionUI,
                                            ui->instruction,
                                            ui->header,
                                            ui->title,
                                            ui->score->gameObject(),
                                            ui->newBestScore,
                                            ui->playBtn,
                                            ui->characterSelectBtn,
                                            ui->menuButtons,
                                            ui->dailyRewardBtn,
                                            ui->limitTimeText->gameObject(),
                                            ui->rewardUI,
                                            ui->settingsUI,
                                            ui->soundOnBtn,
                                            ui->soundOffBtn,
                                            ui->musicOnBtn,
                                            ui->musicOffBtn,
                                            ui->vehicleMark,
                                            ui->vehiclePreviewMark,
                                            ui->leaderboardBtn,
                                            ui->shareUI};
    // A null check would not be enough here: an element the file leaves out is replaced by a real
    // object whose name ends in "(missing)", so the name is what tells them apart.
    for (const engine::GameObject* element : elements) {
        EXPECT_EQ(element->name.find("(missing)"), std::string::npos) << element->name;
    }
    const CharacterScroller& carousel = *ui->characterScroller;
    // The carousel holds references of its own, apart from the manager's, and they get the same
    // check.
    for (const engine::GameObject* element :
         {carousel.totalGold->gameObject(), carousel.confirmButton, carousel.disabedConfirmButton,
          carousel.humanOwnedText, carousel.humanPriceText->gameObject(),
          carousel.humanUnlockButton, carousel.humanLockButton, carousel.vehicleUnlockButton}) {
        EXPECT_EQ(element->name.find("(missing)"), std::string::npos) << element->name;
    }
    EXPECT_NE(ui->mainCanvas->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_NE(ui->dailyRewardBtn->GetComponent<engine::Button>(), nullptr);
    EXPECT_GE(ui->settingsUI->transform()->GetChild(0)->childCount(), 9);
    EXPECT_NE(ui->rewardUI->GetComponent<RewardUIController>()->animatedGiftBox, nullptr);

    // Every operation that the player reaches by a button has one.
    std::ifstream in(UiLayout::DefaultFile());
    // Operation names are taken from the file itself, read a second time as plain JSON, and not
    // from the buttons that were built.
    const nlohmann::json document = nlohmann::json::parse(in);
    std::set<std::string> calls;
    for (const auto& canvas : document["canvases"]) CollectCalls(canvas, calls);
    for (const char* operation : {"StartGame",         "EndGame",
                                  "RestartGame",       "ShowTutorial",
                                  "CloseTutorial",     "ShowSettingsUI",
                                  "HideSettingsUI",    "ShowCharacterSelectionScene",
                                  "UnlockHumanButton", "HandleConfirmButton",
                                  "BackToMainScene",   "WatchRewardedAd",
                                  "HideRewardUI",      "HideShareUI",
                                  "ShowLeaderboardUI", "ToggleSound",
                                  "ToggleMusic",       "RateApp",
                                  "OpenTwitterPage",   "OpenFacebookPage",
                                  "ButtonClickSound",  "AskInitPrefs",
                                  "DialogConfirm",     "DialogCancel"}) {
        // On a set, count gives 0 or 1, so this asks for at least one button with the operation
        // and allows several.
        EXPECT_EQ(calls.count(operation), 1u) << operation;
    }
}

// A file the game cannot use at all gives the screens it shipped with, so it stays playable.
TEST_F(UiLayoutTest, AFileThatCannotBeReadOrParsedGivesTheBuiltInScreensAndSaysSo) {
    struct Case {
        const char* what;
        const char* text;  // null: no file at all
        const char* warning;
    };
    // The brackets balance, so depth is the only thing wrong with this text. The 65th opening
    // bracket is the first beyond the limit of 64, hence column 65 in the warning. The string must
    // outlive the table, which keeps only a pointer to its characters.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const Case cases[] = {
        {"missing", nullptr, "UI: cannot read /nonexistent/ui_layout.json; using the built-in"},
        {"cut short", "{\n  \"canvases\": [",
         "UI: test.json is not valid JSON (line 2, column 16:"},
        {"an array", "[1]", "UI: test.json is not a JSON object; using the built-in layout"},
        {"nested past the limit", deep.c_str(),
         "UI: test.json is not valid JSON (line 1, column 65: nested deeper than 64 levels)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Debug::Clear();
        // A null text goes through Load with a path that does not exist; the other rows go through
        // Parse.
        UIManager* ui = c.text == nullptr ? Build(UiLayout::Load("/nonexistent/ui_layout.json"))
                                          : BuildText(c.text);
        EXPECT_TRUE(engine::Debug::Contains(c.warning));
        EXPECT_FALSE(engine::Debug::Contains("no element has the ref"));
        ASSERT_NE(ui->playBtn, nullptr);
        EXPECT_EQ(ui->playBtn->name, "PlayBtn");
        EXPECT_NE(ui->playBtn->GetComponent<engine::Button>(), nullptr);
        EXPECT_EQ(ui->score->gameObject()->name, "Score");
    }
}

// A file that parses but leaves elements out still hands the game a stand-in for each.
TEST_F(UiLayoutTest, ALayoutWithoutTheGamesElementsLeavesEmptyStandInsAndSaysSo) {
    // An empty list of canvases is valid, so the built-in screens do not step in, and every ref is
    // left without an element.
    UIManager* ui = BuildText(R"({"canvases": []})");
    EXPECT_TRUE(engine::Debug::Contains("no element has the ref \"playBtn\""));
    ASSERT_NE(ui->score, nullptr);
    EXPECT_EQ(ui->score->gameObject()->name, "score (missing)");
    EXPECT_FALSE(ui->playBtn->activeSelf());
    EXPECT_NE(ui->rewardUI->GetComponent<RewardUIController>()->rewardText, nullptr);
}

TEST_F(UiLayoutTest, ValuesThatDoNotFitAreReportedAndTheRestIsBuilt) {
    struct Case {
        const char* element;
        const char* warning;
    };
    // Each row is one element named A with the ref playBtn and a single fault, so the warning and
    // the surviving element can both be checked.
    for (const Case& c : {
             Case{R"({"name": "A", "ref": "playBtn", "size": "big"})",
                  "A: \"big\" is not a pair of numbers"},
             Case{R"({"name": "A", "ref": "playBtn", "image": {"color": "mauve"}})",
                  "colour \"mauve\" is neither"},
             Case{R"({"name": "A", "ref": "playBtn", "button": {"onClick": ["Fly"]}})",
                  "\"Fly\" is not an operation of the UI manager"},
             Case{R"({"name": "A", "ref": "playBtn", "sizee": [1, 2]})", "unknown key \"sizee\""},
             Case{R"({"name": "A", "ref": "playBtn", "animator": {"states": ["Spin"]}})",
                  "the animation \"Spin\" is not in \"animations\""},
             Case{R"({"name": "A", "ref": "playBtn", "showInStates": ["Dancing"]})",
                  "\"Dancing\" is not a game state"},
             Case{R"({"name": "A", "ref": "playBtn", "text": {"value": "x", "align": "Sideways"}})",
                  "alignment \"Sideways\" is unknown"},
         }) {
        SCOPED_TRACE(c.element);
        engine::Debug::Clear();
        // Wraps the element as the only child of a canvas C. The first piece has to be a
        // std::string, since two character pointers cannot be joined with a plus.
        UIManager* ui = BuildText(std::string(R"({"canvases": [{"name": "C", "children": [)") +
                                  c.element + "]}]}");
        EXPECT_TRUE(engine::Debug::Contains(c.warning));
        EXPECT_EQ(ui->playBtn->name, "A") << "the element itself is kept";
    }
}

TEST_F(UiLayoutTest, TheFileIsReportedOnceHoweverOftenTheSceneIsBuilt) {
    // Both builds share this one layout. The first reports the refs without an element; after the
    // log is cleared, the second must add no UI: line at all, although the same elements are still
    // absent.
    const UiLayout layout = UiLayout::Parse(R"({"canvases": []})", "test.json");
    Build(layout);
    EXPECT_TRUE(engine::Debug::Contains("no element has the ref"));
    engine::Debug::Clear();
    Build(layout);
    EXPECT_FALSE(engine::Debug::Contains("UI:"));
}

TEST(UiAnimationsSample, IsLinearBetweenKeysAndHoldsTheEndsOutside) {
    // Each key is a time and then a value: up from 1 to 2 in the first half second, and back to 1
    // in the next.
    const std::vector<UiAnimations::Key> keys = {{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 1.0f}};
    struct Case {
        float time;
        float value;
    };
    // At 0.25, halfway between the first two keys, the value is 1 + 0.5 * (2 - 1) = 1.5, and 0.75
    // gives the same on the way down. At -1 and 2 the nearest end key is held, not extended along
    // the slope.
    for (const Case c : {Case{-1.0f, 1.0f}, Case{0.0f, 1.0f}, Case{0.25f, 1.5f}, Case{0.5f, 2.0f},
                         Case{0.75f, 1.5f}, Case{2.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(UiAnimations::Sample(keys, c.time), c.value) << c.time;
    }
    // Without keys there is nothing to interpolate, and the result is 1 whatever the time.
    EXPECT_FLOAT_EQ(UiAnimations::Sample({}, 0.3f), 1.0f);
}

}  // namespace
