// The analytics platform of a desktop: sessions and events appended as JSON lines to a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "common/AnalyticsPlatform.h"
#include "engine/Engine.h"

namespace analytics {

// Each record is one line {"time", "kind", "name", "values"}: time is the UTC instant in ISO
// form with milliseconds. A file grown past `maxBytes` is moved aside to "<stem>.1.jsonl" (the
// older one is dropped) and a new one begins. Without a file the records are only kept in
// memory (tests read them). Links given to the platform are delivered to subscribers at the
// start of the first frame after InitPlugin, and recorded; nothing ever opens them.
class LocalAnalytics : public AnalyticsPlatform, public engine::EngineSystem {
  public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr uintmax_t DEFAULT_MAX_BYTES = 1024 * 1024;
    // Records kept in memory, the newest.
    static constexpr size_t KEPT_RECORDS = 1000;

    explicit LocalAnalytics(std::filesystem::path file = {});

    uintmax_t maxBytes = DEFAULT_MAX_BYTES;

    // A deep link for the platform to deliver, as a link opened from outside would arrive.
    void QueueDeeplink(std::string link, bool deferred = false);

    const std::vector<nlohmann::json>& records() const { return _records; }
    // The kinds of the records, in order ("session_start", "event", ...).
    std::vector<std::string> Kinds() const;
    const std::filesystem::path& file() const { return _file; }
    bool pluginReady() const { return _pluginReady; }
    bool sessionOpen() const { return _sessionOpen; }

    // Raised with each record's kind, after it is written (the trace shows them).
    engine::Event<std::string_view> Recorded;

    void InitPlugin() override;
    void SetDeferredDeeplinkListener() override;
    void SetCallbackHandler(std::string_view objectName) override;
    void SetLogLevel(int level) override;
    void SetEventUploadCountInterval(int count) override;
    void SetEventUploadTimeInterval(int seconds) override;
    void StartSession() override;
    void EndSession() override;
    void CustomEvent(std::string_view name) override;
    void CustomEvent(std::string_view name, int64_t timestamp) override;
    void Login(std::string_view userId) override;
    void Login(std::string_view userId, int64_t timestamp) override;
    void SetAge(int age) override;

    void BeginFrame() override;

  private:
    struct Link {
        std::string text;
        bool deferred = false;
    };

    void Record(std::string_view kind, std::string_view name, nlohmann::json values);
    void Append(const std::string& line);

    std::filesystem::path _file;
    std::vector<nlohmann::json> _records;
    std::vector<Link> _links;
    bool _pluginReady = false;
    bool _sessionOpen = false;
    int _sessions = 0;
    int64_t _sessionStartUtc = 0;
    bool _writeFailed = false;
};

}  // namespace analytics
