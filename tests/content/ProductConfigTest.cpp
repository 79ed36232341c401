// Reading the product's settings: the file's values over the built-in ones, and bad files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/ProductConfig.h"
#include "engine/Log.h"

namespace {

using content::ProductConfig;

// True if a warning that starts with "CONFIG: " contains the fragment. It looks through everything
// logged since the last Clear, so a test empties the log before the parse it wants to judge.
bool Warned(const std::string& fragment) {
    for (const auto& line : engine::Debug::Lines()) {
        if (line.level == engine::LogLevel::Warning && line.text.rfind("CONFIG: ", 0) == 0 &&
            line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ProductConfig, TheShippedFileReadsCleanly) {
    engine::Debug::Clear();
    const ProductConfig config = ProductConfig::Load(ProductConfig::DefaultFile());
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(engine::Debug::Lines().empty()) << engine::Debug::Lines().front().text;
    // Comparing the JSON forms covers every setting ToJson writes, without naming each here.
    EXPECT_EQ(config.ToJson(), ProductConfig{}.ToJson())
        << "the file and the built-in values agree";
}

TEST(ProductConfig, FileValuesReplaceTheBuiltInOnes) {
    engine::Debug::Clear();
    // The groups are given only in part, to show that they are merged key by key.
    const ProductConfig config = ProductConfig::Parse(
        R"({"initialCoins": 5, "dailyReward": {"intervalHours": 1, "intervalMinutes": 30},
            "appInfo": {"FACEBOOK_ID": "page"}, "ads": {"applicationId": "app-1"},
            "leaderboardId": "lb"})",
        "test");
    EXPECT_EQ(config.initialCoins, 5);
    EXPECT_EQ(config.rewardIntervalHours, 1);
    EXPECT_EQ(config.rewardIntervalMinutes, 30);
    // dailyReward is in the file but rewardValue is not, so it keeps its built-in value.
    EXPECT_EQ(config.rewardValue, ProductConfig{}.rewardValue);
    EXPECT_EQ(config.appInfo.FACEBOOK_ID, "page");
    EXPECT_EQ(config.appInfo.TWITTER_NAME, ProductConfig{}.appInfo.TWITTER_NAME);
    EXPECT_EQ(config.ads.applicationId, "app-1");
    EXPECT_EQ(config.leaderboardId, "lb");
    // Settings left out are no reason for a warning.
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST(ProductConfig, BadFilesGiveTheBuiltInValuesWithAWarning) {
    struct Case {
        const char* text;
        const char* warning;
    };
    // Text cut off in the middle, valid JSON of the wrong kind, and no text at all.
    const Case cases[] = {
        {"{\"initialCoins\": ", "is not valid JSON"},
        {"[1, 2]", "must hold one JSON object"},
        {"", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Debug::Clear();
        // The whole configuration is compared, so nothing of a bad file may get through.
        EXPECT_EQ(ProductConfig::Parse(c.text, "cfg").ToJson(), ProductConfig{}.ToJson());
        EXPECT_TRUE(Warned(c.warning));
    }
    engine::Debug::Clear();
    // A file that cannot be opened is handled like a bad one: built-in values and a warning, no
    // exception.
    EXPECT_EQ(ProductConfig::Load("/nonexistent/config.json").initialCoins,
              ProductConfig{}.initialCoins);
    EXPECT_TRUE(Warned("cannot be read"));
}

TEST(ProductConfig, ABadSettingKeepsItsBuiltInValueAndTheRestIsRead) {
    engine::Debug::Clear();
    // Good and bad values share the same groups: -3 hours is refused while the 15 beside it is
    // taken, and APP_NAME is refused while BUNDLE_ID is read.
    const ProductConfig config = ProductConfig::Parse(
        R"({"initialCoins": "lots", "dailyReward": {"intervalHours": -3, "rewardValue": 15},
            "appInfo": {"APP_NAME": 7, "BUNDLE_ID": "b"}, "ads": [], "adds": {}})",
        "cfg");
    const ProductConfig builtIn;
    EXPECT_EQ(config.initialCoins, builtIn.initialCoins);
    EXPECT_EQ(config.rewardIntervalHours, builtIn.rewardIntervalHours);
    EXPECT_EQ(config.rewardValue, 15);
    EXPECT_EQ(config.appInfo.APP_NAME, builtIn.appInfo.APP_NAME);
    EXPECT_EQ(config.appInfo.BUNDLE_ID, "b");
    EXPECT_TRUE(Warned("\"initialCoins\" must be a whole number"));
    EXPECT_TRUE(Warned("\"dailyReward.intervalHours\" = -3 is out of range"));
    EXPECT_TRUE(Warned("\"appInfo.APP_NAME\" must be a string"));
    EXPECT_TRUE(Warned("\"ads\" must be an object"));
    // A misspelt key is reported rather than silently ignored.
    EXPECT_TRUE(Warned("unknown setting \"adds\""));
}

TEST(ProductConfig, TheAdSettingsTakeOnlyTheirOwnKindOfValue) {
    engine::Debug::Clear();
    const ProductConfig good = ProductConfig::Parse(
        R"({"adsEnabled": false, "ads": {"loadSeconds": 0.25, "failLoads": true}})", "cfg");
    EXPECT_FALSE(good.adsEnabled);
    // 0.25 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(good.ads.loadSeconds, 0.25);
    EXPECT_TRUE(good.ads.failLoads);
    EXPECT_TRUE(engine::Debug::Lines().empty());

    // The log was just found empty, so the warnings checked below come from this parse.
    const ProductConfig bad = ProductConfig::Parse(
        R"({"adsEnabled": 0, "ads": {"loadSeconds": -1, "failLoads": "yes"}})", "cfg");
    // The number 0 is not taken as false, so ads stay enabled.
    EXPECT_TRUE(bad.adsEnabled);
    EXPECT_EQ(bad.ads.loadSeconds, ProductConfig{}.ads.loadSeconds);
    // Likewise the string "yes" does not count as true.
    EXPECT_FALSE(bad.ads.failLoads);
    EXPECT_TRUE(Warned("\"adsEnabled\" must be true or false"));
    EXPECT_TRUE(Warned("\"ads.loadSeconds\" must be a number of seconds"));
    EXPECT_TRUE(Warned("\"ads.failLoads\" must be true or false"));
}

TEST(ProductConfig, NumbersBeyondTheirRangeKeepTheBuiltInValue) {
    struct Case {
        const char* text;
        const char* warning;
    };
    // 2147483648 is one more than a 32-bit int holds. The two interval cases do fit an int and are
    // refused all the same, so intervals have a tighter limit than their type; 40000000 seconds is
    // about 463 days.
    const Case cases[] = {
        // Past int64 the number arrives unsigned; read as signed it would be -1.
        {R"({"initialCoins": 18446744073709551615})", "\"initialCoins\" = 18446744073709551615"},
        {R"({"initialCoins": 2147483648})", "\"initialCoins\" = 2147483648 is out of range"},
        {R"({"initialCoins": -1})", "\"initialCoins\" = -1 is out of range"},
        {R"({"dailyReward": {"intervalHours": 2147483647}})",
         "\"dailyReward.intervalHours\" = 2147483647 is out of range"},
        {R"({"dailyReward": {"intervalSeconds": 40000000}})",
         "\"dailyReward.intervalSeconds\" = 40000000 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Debug::Clear();
        // Each text sets just one value, so equality with the built-in configuration means that
        // value was dropped, not wrapped or clamped.
        EXPECT_EQ(ProductConfig::Parse(c.text, "cfg").ToJson(), ProductConfig{}.ToJson());
        EXPECT_TRUE(Warned(c.warning));
    }
}

}  // namespace
