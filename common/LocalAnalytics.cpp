// The desktop's analytics platform.
#include "common/LocalAnalytics.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "engine/clock/Clock.h"
#include "engine/clock/Ticks.h"

namespace analytics {
namespace {

using nlohmann::json;

// Calls on the platform become JSON records that go through Record: each is stamped with the time,
// handed to Append for the file, kept in memory and then announced. StartSession and EndSession
// share the session number, the start time and the open flag, from which the length is worked out.
// Queued links wait in _links until InitPlugin has run, and BeginFrame then records and raises
// them. A failed write stops the file output for good, while the records in memory and the events
// go on.
std::string IsoUtc(int64_t utcTicks) {
    const engine::CivilDateTime t = engine::Ticks::ToCivil(utcTicks);
    // The fraction is cut to milliseconds, not rounded: 1,239,999 prints as .123.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", t.year, t.month, t.day, t.hour,
                       t.minute, t.second, t.fraction / 10'000);
}

// With no current engine there is no clock to ask, so records made then carry the instant of tick
// 0.
int64_t NowUtc() {
    return engine::Engine::HasCurrent() ? engine::Clock::Local().NowUtc() : 0;
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path file) : _file(std::move(file)) {}

void LocalAnalytics::QueueDeeplink(std::string link, bool deferred) {
    _links.push_back({std::move(link), deferred});
}

std::vector<std::string> LocalAnalytics::Kinds() const {
    std::vector<std::string> kinds;
    for (const json& record : _records) kinds.push_back(record["kind"].get<std::string>());
    return kinds;
}

void LocalAnalytics::InitPlugin() {
    _pluginReady = true;
    Record("plugin", "init", json::object());
}

void LocalAnalytics::SetDeferredDeeplinkListener() {
    Record("setting", "deferredDeeplinkListener", json::object());
}

void LocalAnalytics::SetCallbackHandler(std::string_view objectName) {
    Record("setting", "callbackHandler", {{"object", objectName}});
}

void LocalAnalytics::SetLogLevel(int level) {
    Record("setting", "logLevel", {{"level", level}});
}

void LocalAnalytics::SetEventUploadCountInterval(int count) {
    Record("setting", "eventUploadCountInterval", {{"count", count}});
}

void LocalAnalytics::SetEventUploadTimeInterval(int seconds) {
    Record("setting", "eventUploadTimeInterval", {{"seconds", seconds}});
}

void LocalAnalytics::StartSession() {
    _sessionOpen = true;
    // A start while a session is open takes the next number and moves the start time; nothing
    // records an end for the earlier one.
    ++_sessions;
    _sessionStartUtc = NowUtc();
    Record("session_start", "session", {{"session", _sessions}});
}

void LocalAnalytics::EndSession() {
    // The length is the platform's own measure; an end without a start has none.
    json values = {{"session", _sessions}};
    if (_sessionOpen) {
        // Divided as doubles to keep part seconds: one and a half seconds of ticks gives 1.5.
        values["seconds"] = static_cast<double>(NowUtc() - _sessionStartUtc) /
                            static_cast<double>(engine::Ticks::PER_SECOND);
    }
    _sessionOpen = false;
    Record("session_end", "session", std::move(values));
}

void LocalAnalytics::CustomEvent(std::string_view name) {
    Record("event", name, json::object());
}

void LocalAnalytics::CustomEvent(std::string_view name, int64_t timestamp) {
    Record("event", name, {{"timestamp", timestamp}});
}

void LocalAnalytics::Login(std::string_view userId) {
    Record("login", userId, json::object());
}

void LocalAnalytics::Login(std::string_view userId, int64_t timestamp) {
    Record("login", userId, {{"timestamp", timestamp}});
}

void LocalAnalytics::SetAge(int age) {
    Record("user", "age", {{"age", age}});
}

void LocalAnalytics::BeginFrame() {
    if (!_pluginReady || _links.empty()) return;
    std::vector<Link> due;
    // Taken out before any handler runs, so a link queued by a handler goes into the empty _links
    // and waits for the next frame instead of changing the list being walked.
    due.swap(_links);
    for (const Link& link : due) {
        Record(link.deferred ? "deferred_deeplink" : "deeplink", link.text, json::object());
        if (link.deferred) {
            DeferredDeeplinkReceived.Raise(link.text);
        } else {
            DeeplinkReceived.Raise(link.text);
        }
    }
}

void LocalAnalytics::Record(std::string_view kind, std::string_view name, json values) {
    json record = {
        {"time", IsoUtc(NowUtc())}, {"kind", kind}, {"name", name}, {"values", std::move(values)}};
    // Outside text (a link) may hold anything; the dump escapes it and never throws.
    Append(record.dump(-1, ' ', false, json::error_handler_t::replace));
    // The oldest goes before the newest is added, so the list never holds more than KEPT_RECORDS.
    if (_records.size() >= KEPT_RECORDS) _records.erase(_records.begin());
    _records.push_back(std::move(record));
    Recorded.Raise(kind);
}

void LocalAnalytics::Append(const std::string& line) {
    if (_file.empty() || _writeFailed) return;
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(_file, error);
    // The added 1 is the newline. With a limit of 1,000 bytes and a file of 900, a line of 99
    // still fits and one of 100 moves the file aside. A file not there yet sets the error and is
    // skipped, and an empty file stays even when the line alone is over the limit.
    if (!error && size + line.size() + 1 > maxBytes && size > 0) {
        std::filesystem::path older = _file;
        older.replace_extension(".1" + _file.extension().string());
        std::filesystem::rename(_file, older, error);
        if (error) {
            engine::Debug::LogWarning(fmt::format("ANALYTICS: cannot move {} aside: {}",
                                                  _file.string(), error.message()));
        }
    }
    std::ofstream out(_file, std::ios::app | std::ios::binary);
    if (!out || !(out << line << '\n')) {
        // One warning: the records stay in memory and the game goes on.
        engine::Debug::LogWarning(
            fmt::format("ANALYTICS: cannot write {}; records are not kept", _file.string()));
        _writeFailed = true;
    }
}

}  // namespace analytics
