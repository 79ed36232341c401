// The analytics wrapper.
#include "services/AdBrix.h"

#include <fmt/format.h>

#include "common/AnalyticsPlatform.h"
#include "common/ServiceSingleton.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/clock/Clock.h"
#include "engine/clock/Ticks.h"
#include "engine/ui/Text.h"

using engine::Debug;

namespace {

// The millisecond part (0 to 999) of the current UTC time.
int64_t MillisecondOfNow() {
    const int64_t ticks = engine::Clock::Local().NowUtc();
    const int64_t perMs = engine::Ticks::PER_SECOND / 1000;
    // The first division gives whole milliseconds and the remainder drops the full seconds: a
    // count of 1234567 ms gives 567.
    return (ticks / perMs) % 1000;
}

// A link is outside text: control characters are shown, not written into the log as they are.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // The cast matters where char is signed: bytes from 0x80 up would compare as negative and
        // be escaped, breaking UTF-8 text. A line feed comes out as the four characters \x0a.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

analytics::AnalyticsPlatform* AdBrix::Platform() const {
    // Looked up at each call and null when no platform is registered, so callers test the result
    // before using it.
    return engine::Engine::Current().Service<analytics::AnalyticsPlatform>();
}

void AdBrix::Awake() {
    // A copy that loses here keeps _isInstance false, and that flag turns its OnEnable, Start,
    // OnDestroy and background reports into no-ops.
    if (!BecomeServiceInstance(_instance, this)) return;
    _isInstance = true;
    if (analytics::AnalyticsPlatform* platform = Platform()) {
        platform->InitPlugin();
    } else {
        Debug::LogWarning("ANALYTICS: no analytics platform; no sessions are reported");
    }
}

void AdBrix::OnEnable() {
    analytics::AnalyticsPlatform* platform = Platform();
    if (!_isInstance || platform == nullptr) return;
    // The handlers capture this, so the subscriptions are kept in members and OnDisable resets
    // them before the object can go away.
    _onDeferredDeeplink = platform->DeferredDeeplinkReceived.Subscribe(
        [this](const std::string& link) { HandleDidReceiveDeferredDeeplink(link); });
    _onDeeplink = platform->DeeplinkReceived.Subscribe(
        [this](const std::string& link) { HandleDidReceiveDeeplink(link); });
}

void AdBrix::OnDisable() {
    _onDeferredDeeplink.Reset();
    _onDeeplink.Reset();
}

void AdBrix::Start() {
    analytics::AnalyticsPlatform* platform = Platform();
    if (!_isInstance || platform == nullptr) return;
    // The listener, log level and upload intervals are set before StartSession, so the first
    // session already runs with them.
    platform->SetDeferredDeeplinkListener();
    platform->SetCallbackHandler(CALLBACK_OBJECT);
    platform->SetLogLevel(LOG_LEVEL_ERRORS);
    platform->SetEventUploadCountInterval(UPLOAD_COUNT_INTERVAL);
    platform->SetEventUploadTimeInterval(UPLOAD_TIME_INTERVAL);
    // The program's launch is its first coming to the foreground.
    platform->StartSession();
}

void AdBrix::OnDestroy() {
    if (!_isInstance) return;
    // Drops the link handlers before the instance is released; resetting them here does not depend
    // on an earlier OnDisable.
    OnDisable();
    // The program ends: its last session with it.
    if (analytics::AnalyticsPlatform* platform = Platform(); platform && !_inBackground) {
        platform->EndSession();
    }
    ReleaseServiceInstance(_instance, this);
}

void AdBrix::OnApplicationPause(bool paused) {
    _paused = paused;
    // Pause and focus are kept apart because they can overlap: a window that regains focus while
    // still paused stays in the background, and the session resumes once both flags are clear.
    SetInBackground(_paused || _unfocused);
}

void AdBrix::OnApplicationFocus(bool focused) {
    _unfocused = !focused;
    SetInBackground(_paused || _unfocused);
}

void AdBrix::SetInBackground(bool background) {
    // Losing focus and then being minimised arrives as two calls with true; the second changes
    // nothing, so the session is ended once.
    if (!_isInstance || background == _inBackground) return;
    _inBackground = background;
    analytics::AnalyticsPlatform* platform = Platform();
    if (background) {
        Debug::Log("go to Background");
        if (platform) platform->EndSession();
    } else {
        Debug::Log("go to Foreground");
        if (platform) platform->StartSession();
    }
}

void AdBrix::Diagnostic(const char* line) {
    Debug::Log(line);
    if (DebugText != nullptr) DebugText->text = line;
}

void AdBrix::SetCustomEvent() {
    Diagnostic("SetCustomEvent!");
    if (analytics::AnalyticsPlatform* platform = Platform()) {
        platform->CustomEvent(customEventName);
        // Each pass sends the event twice, once bare and once with the current millisecond as its
        // value.
        platform->CustomEvent(customEventName, MillisecondOfNow());
    }
    RepeatPass(customEventCount, "SetCustomEvent", &AdBrix::SetCustomEvent);
}

void AdBrix::SetAge() {
    Diagnostic("SetAge!");
    if (analytics::AnalyticsPlatform* platform = Platform()) platform->SetAge(AGE);
}

void AdBrix::SetLoginigaworks() {
    Diagnostic("SetLoginIgaworks!");
    if (analytics::AnalyticsPlatform* platform = Platform()) {
        platform->Login(LOGIN_USER);
        platform->Login(LOGIN_USER, MillisecondOfNow());
    }
    RepeatPass(loginCount, "SetLoginigaworks", &AdBrix::SetLoginigaworks);
}

void AdBrix::RepeatPass(int& passes, const char* name, void (AdBrix::*pass)()) {
    ++passes;
    // With REPEATED_PASSES at 4, the first call runs a pass and schedules three more. The counter
    // is not reset here, so a later call raises it to 5 and makes a single pass.
    if (passes < REPEATED_PASSES) Invoke(name, 0.1f, [this, pass] { (this->*pass)(); });
}

void AdBrix::HandleDidReceiveDeeplink(const std::string& deepLink) {
    // The link is only logged; nothing in the game is opened or changed by it.
    Debug::Log("Sample : HandleDidReceiveDeeplink " + Printable(deepLink));
}

void AdBrix::HandleDidReceiveDeferredDeeplink(const std::string& deferredDeeplink) {
    Debug::Log("Sample : HandleDidReceiveDeferredDeeplink " + Printable(deferredDeeplink));
}
