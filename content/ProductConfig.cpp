// The product's settings read at start-up.
#include "content/ProductConfig.h"

#include <fmt/format.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/AssetPaths.h"
#include "engine/Log.h"
#include "engine/files/JsonText.h"

namespace content {
namespace {

using nlohmann::json;

// Turns the settings file into a ProductConfig that starts from the built-in values and is
// overwritten one setting at a time. Load reads the text and passes it to Parse, which makes one
// Reader for the top object and one for each nested object it finds. A Reader writes a field only
// after its value passes the checks, so a bad setting costs a warning and nothing else. Each
// Reader also remembers the keys it was asked for, which is why WarnAboutUnknown has to come after
// its last read. ToJson writes the settings back under the same keys.
void Warn(const std::string& origin, std::string_view what) {
    engine::Debug::LogWarning(fmt::format("CONFIG: {}: {}", origin, what));
}

// Reads the members of one JSON object into fields, warning about each one that does not fit.
class Reader {
  public:
    // Keeps a reference to the object, not a copy, so the parsed document must outlive the reader.
    // `path` is the dotted place of the object in the file, empty for the top one.
    Reader(const json& object, std::string origin, std::string path)
        : _object(object), _origin(std::move(origin)), _path(std::move(path)) {}

    // A copy would collect its own set of known keys, and each of the two would then report the
    // other's reads as unknown.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Call once every known member has been read: a misspelt key is reported, not lost.
    void WarnAboutUnknown() const {
        for (const auto& [key, value] : _object.items()) {
            // A key counts as known once it was asked for, even if its value was refused, so a
            // setting of the wrong kind is not reported a second time as unknown.
            if (_known.count(key) == 0) {
                Warn(_origin, fmt::format("unknown setting \"{}\" is ignored", Name(key)));
            }
        }
    }

    // Both bounds are inclusive. The field must already hold its fallback, since a refused value
    // leaves it untouched and the warning quotes it.
    void Int(const char* key, int& field, int minimum = std::numeric_limits<int>::min(),
             int maximum = std::numeric_limits<int>::max()) {
        const json* value = Member(key);
        if (value == nullptr) return;
        // The kind is judged by how the number is written: 100 passes, while 100.0 is a
        // floating-point value in the JSON library and is refused.
        if (!value->is_number_integer()) {
            Warn(_origin,
                 fmt::format("\"{}\" must be a whole number; keeping {}", Name(key), field));
            return;
        }
        // Numbers past int64 arrive unsigned; read as signed they would turn negative.
        const bool huge = value->is_number_unsigned() &&
                          value->get<unsigned long long>() >
                              static_cast<unsigned long long>(std::numeric_limits<int>::max());
        // `huge` must be tested first, so the signed reads are reached only by values they can
        // hold. 3000000000 is stopped there, being above 2147483647; -1 is not unsigned and is
        // stopped by a minimum of 0.
        if (huge || value->get<long long>() < minimum || value->get<long long>() > maximum) {
            Warn(_origin, fmt::format("\"{}\" = {} is out of range ({} to {}); keeping {}",
                                      Name(key), value->dump(), minimum, maximum, field));
            return;
        }
        // The checks above leave only values within int, so the cast loses nothing.
        field = static_cast<int>(value->get<long long>());
    }

    void Bool(const char* key, bool& field) {
        const json* value = Member(key);
        if (value == nullptr) return;
        if (!value->is_boolean()) {
            Warn(_origin,
                 fmt::format("\"{}\" must be true or false; keeping {}", Name(key), field));
            return;
        }
        field = value->get<bool>();
    }

    void Seconds(const char* key, double& field) {
        const json* value = Member(key);
        if (value == nullptr) return;
        // Whole numbers are accepted too, so 2 is read as 2.0. The kind is tested first because
        // get<double> throws on a value such as a string.
        if (!value->is_number() || value->get<double>() < 0.0) {
            Warn(_origin, fmt::format("\"{}\" must be a number of seconds, 0 or more; keeping {}",
                                      Name(key), field));
            return;
        }
        field = value->get<double>();
    }

    void String(const char* key, std::string& field) {
        const json* value = Member(key);
        if (value == nullptr) return;
        // Only the kind is checked: an empty string in the file is accepted and replaces the
        // built-in one.
        if (!value->is_string()) {
            Warn(_origin, fmt::format("\"{}\" must be a string; keeping \"{}\"", Name(key), field));
            return;
        }
        field = value->get<std::string>();
    }

    // A nested object; null (with a warning) when the member is there but not an object.
    const json* Object(const char* key) {
        const json* value = Member(key);
        // An absent object is not worth a warning. Either way null tells the caller to skip the
        // whole group, which leaves its fields at their built-in values.
        if (value == nullptr) return nullptr;
        if (!value->is_object()) {
            Warn(_origin,
                 fmt::format("\"{}\" must be an object; keeping its built-in settings", Name(key)));
            return nullptr;
        }
        return value;
    }

    std::string Name(std::string_view key) const {
        // Gives "dailyReward.rewardValue" inside a nested object and plain "initialCoins" at the
        // top, so a warning shows where to look.
        return _path.empty() ? std::string(key) : _path + "." + std::string(key);
    }

  private:
    const json* Member(const char* key) {
        // Recorded before the lookup, so asking is enough to make the key known, whatever is
        // found.
        _known.insert(key);
        auto it = _object.find(key);
        // The pointer leads into the parsed document and is valid only as long as that lives
        // unchanged.
        return it == _object.end() ? nullptr : &*it;
    }

    const json& _object;
    std::string _origin;
    std::string _path;
    std::set<std::string> _known;
};

}  // namespace

std::filesystem::path ProductConfig::DefaultFile() {
    return AssetPaths::File(FILE_NAME);
}

ProductConfig ProductConfig::Load(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser as they are, with no line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Warn(file.string(), "cannot be read; using the built-in settings");
        return ProductConfig{};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

ProductConfig ProductConfig::Parse(const std::string& text, const std::string& origin) {
    ProductConfig config;
    const engine::JsonText document = engine::JsonText::Parse(text);
    // The parser's notes are reported before the check for failure, so they are not lost when the
    // text turns out to be unusable.
    for (const std::string& note : document.notes) Warn(origin, note);
    if (!document.ok()) {
        Warn(origin,
             fmt::format("is not valid JSON ({}); using the built-in settings", document.error));
        return config;
    }
    // The readers below refer into `document`, which stays alive until this function returns.
    const json& root = document.value;
    // A bare number or an array is valid JSON too, but has no named settings to read.
    if (!root.is_object()) {
        Warn(origin, "must hold one JSON object; using the built-in settings");
        return config;
    }
    Reader top(root, origin, "");
    top.Int("initialCoins", config.initialCoins, 0);
    if (const json* reward = top.Object("dailyReward")) {
        Reader r(*reward, origin, "dailyReward");
        // Each part alone may make up the whole wait, up to a year.
        constexpr int YEAR_HOURS = 366 * 24;
        // The three limits are the same 366 days in their own units: 8784 hours, 527040 minutes
        // and 31622400 seconds. Even all three at their limit add up to 94867200 seconds, which
        // still fits an int.
        r.Int("intervalHours", config.rewardIntervalHours, 0, YEAR_HOURS);
        r.Int("intervalMinutes", config.rewardIntervalMinutes, 0, YEAR_HOURS * 60);
        r.Int("intervalSeconds", config.rewardIntervalSeconds, 0, YEAR_HOURS * 3600);
        r.Int("rewardValue", config.rewardValue, 0);
        r.WarnAboutUnknown();
    }
    if (const json* app = top.Object("appInfo")) {
        Reader r(*app, origin, "appInfo");
        // A reference, so the reads below land in `config` itself.
        AppStrings& a = config.appInfo;
        r.String("APP_NAME", a.APP_NAME);
        r.String("APPSTORE_ID", a.APPSTORE_ID);
        r.String("BUNDLE_ID", a.BUNDLE_ID);
        r.String("APPSTORE_LINK", a.APPSTORE_LINK);
        r.String("PLAYSTORE_LINK", a.PLAYSTORE_LINK);
        r.String("APPSTORE_SHARE_LINK", a.APPSTORE_SHARE_LINK);
        r.String("PLAYSTORE_SHARE_LINK", a.PLAYSTORE_SHARE_LINK);
        r.String("APPSTORE_HOMEPAGE", a.APPSTORE_HOMEPAGE);
        r.String("PLAYSTORE_HOMEPAGE", a.PLAYSTORE_HOMEPAGE);
        r.String("FACEBOOK_ID", a.FACEBOOK_ID);
        r.String("TWITTER_NAME", a.TWITTER_NAME);
        r.String("SUPPORT_EMAIL", a.SUPPORT_EMAIL);
        r.String("FACEBOOK_LINK", a.FACEBOOK_LINK);
        r.String("TWITTER_LINK", a.TWITTER_LINK);
        r.WarnAboutUnknown();
    }
    top.String("leaderboardId", config.leaderboardId);
    // A setting of the top object, separate from the "ads" group: leaving that group out does not
    // turn ads off.
    top.Bool("adsEnabled", config.adsEnabled);
    if (const json* ads = top.Object("ads")) {
        Reader r(*ads, origin, "ads");
        r.String("applicationId", config.ads.applicationId);
        r.String("interstitialUnitId", config.ads.interstitialUnitId);
        r.String("rewardedVideoUnitId", config.ads.rewardedVideoUnitId);
        r.Seconds("loadSeconds", config.ads.loadSeconds);
        r.Bool("failLoads", config.ads.failLoads);
        r.WarnAboutUnknown();
    }
    if (const json* share = top.Object("share")) {
        Reader r(*share, origin, "share");
        r.String("subject", config.share.subject);
        r.String("body", config.share.body);
        r.WarnAboutUnknown();
    }
    top.String("crossPromotionBaseUrl", config.crossPromotionBaseUrl);
    // Has to follow the nested groups as well, because it is the call to Object that makes "share"
    // or "ads" a known key here.
    top.WarnAboutUnknown();
    return config;
}

nlohmann::json ProductConfig::ToJson() const {
    const AppStrings& a = appInfo;
    // The JSON library makes an object of a list only when each element is a pair that starts with
    // a string; one entry of another shape would turn its whole group into an array. A new setting
    // needs the same key and nesting here as in Parse, or reading the output back would report it
    // as unknown.
    return json{
        {"initialCoins", initialCoins},
        {"dailyReward",
         {{"intervalHours", rewardIntervalHours},
          {"intervalMinutes", rewardIntervalMinutes},
          {"intervalSeconds", rewardIntervalSeconds},
          {"rewardValue", rewardValue}}},
        {"appInfo",
         {{"APP_NAME", a.APP_NAME},
          {"APPSTORE_ID", a.APPSTORE_ID},
          {"BUNDLE_ID", a.BUNDLE_ID},
          {"APPSTORE_LINK", a.APPSTORE_LINK},
          {"PLAYSTORE_LINK", a.PLAYSTORE_LINK},
          {"APPSTORE_SHARE_LINK", a.APPSTORE_SHARE_LINK},
          {"PLAYSTORE_SHARE_LINK", a.PLAYSTORE_SHARE_LINK},
          {"APPSTORE_HOMEPAGE", a.APPSTORE_HOMEPAGE},
          {"PLAYSTORE_HOMEPAGE", a.PLAYSTORE_HOMEPAGE},
          {"FACEBOOK_ID", a.FACEBOOK_ID},
          {"TWITTER_NAME", a.TWITTER_NAME},
          {"SUPPORT_EMAIL", a.SUPPORT_EMAIL},
          {"FACEBOOK_LINK", a.FACEBOOK_LINK},
          {"TWITTER_LINK", a.TWITTER_LINK}}},
        {"leaderboardId", leaderboardId},
        {"adsEnabled", adsEnabled},
        {"ads",
         {{"applicationId", ads.applicationId},
          {"interstitialUnitId", ads.interstitialUnitId},
          {"rewardedVideoUnitId", ads.rewardedVideoUnitId},
          {"loadSeconds", ads.loadSeconds},
          {"failLoads", ads.failLoads}}},
        {"share", {{"subject", share.subject}, {"body", share.body}}},
        {"crossPromotionBaseUrl", crossPromotionBaseUrl},
    };
}

}  // namespace content
