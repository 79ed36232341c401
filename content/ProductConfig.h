// The product's settings read at start-up: coins, daily reward, app identifiers, service ids.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace content {

// The built-in values are placeholders for the product's identifiers; assets/config.json (or
// the file given with --config) replaces them. A file that cannot be read or is not a JSON object
// gives a "CONFIG: ..." warning and the built-in values; a setting of the wrong kind or range
// gives a warning and keeps its built-in value while the others are used.
struct ProductConfig {
    static constexpr const char* FILE_NAME = "config.json";

    int initialCoins = 100;

    int rewardIntervalHours = 6;
    int rewardIntervalMinutes = 0;
    int rewardIntervalSeconds = 0;
    int rewardValue = 10;

    struct AppStrings {
        std::string APP_NAME = "Undead Avenue";
        std::string APPSTORE_ID = "0000000000";
        std::string BUNDLE_ID = "com.example.undeadavenue";
        std::string APPSTORE_LINK = "https://apps.apple.com/app/id";
        std::string PLAYSTORE_LINK =
            "https://play.google.com/store/apps/details?id=com.example.undeadavenue";
        std::string APPSTORE_SHARE_LINK = "https://apps.apple.com/app/id";
        std::string PLAYSTORE_SHARE_LINK = "https://play.google.com/store/apps/details?id=";
        std::string APPSTORE_HOMEPAGE = "https://apps.apple.com/developer/id0000000000";
        std::string PLAYSTORE_HOMEPAGE = "https://play.google.com/store/apps/developer?id=Example";
        std::string FACEBOOK_ID = "undeadavenue";
        std::string TWITTER_NAME = "undeadavenue";
        std::string SUPPORT_EMAIL = "support@example.com";
        std::string FACEBOOK_LINK = "https://www.facebook.com/";
        std::string TWITTER_LINK = "https://twitter.com/";
    } appInfo;

    std::string leaderboardId = "leaderboard_best_score";

    // Off: the ad network is never initialised, so no ad loads and a game over goes straight to
    // its screen.
    bool adsEnabled = true;

    // The ad network's public test identifiers until the product has its own.
    struct AdIds {
        std::string applicationId = "ca-app-pub-3940256099942544~3347511713";
        std::string interstitialUnitId = "ca-app-pub-3940256099942544/1033173712";
        std::string rewardedVideoUnitId = "ca-app-pub-3940256099942544/5224354917";
        // The desktop's network: how long an ad takes to load, and loads that never fill.
        double loadSeconds = 1.5;
        bool failLoads = false;
    } ads;

    // The share message: the game's title, and a line inviting to play that names the game.
    struct ShareText {
        std::string subject = "Undead Avenue";
        std::string body =
            "I ran down Undead Avenue and got past the zombies. Can you beat my run? Play "
            "Undead Avenue!";
    } share;

    // The cross-promotion service; empty keeps the board off.
    std::string crossPromotionBaseUrl;

    // The file's settings over the built-in values.
    static ProductConfig Load(const std::filesystem::path& file);
    // The same from text already read; `origin` names it in warnings.
    static ProductConfig Parse(const std::string& text, const std::string& origin);
    // The product's own file: assets/config.json.
    static std::filesystem::path DefaultFile();

    nlohmann::json ToJson() const;
};

}  // namespace content
