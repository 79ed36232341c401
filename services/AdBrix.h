// The analytics wrapper: the program's sessions, deep links and three diagnostic operations.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ProgramStatic.h"

namespace analytics {
class AnalyticsPlatform;
}
namespace engine {
class Text;
}

// One for the whole program: the first wins and survives scene loads; the copy each reload
// brings removes itself before it is enabled or started. The game sends no analytics of its
// own beyond the sessions: the app going to the background (focus lost or minimised) ends one,
// coming back starts the next.
class AdBrix : public engine::ComponentOf<AdBrix> {
  public:
    static constexpr const char* CALLBACK_OBJECT = "AOS-SampleObject";
    static constexpr int LOG_LEVEL_ERRORS = 5;
    static constexpr int UPLOAD_COUNT_INTERVAL = 30;
    static constexpr int UPLOAD_TIME_INTERVAL = 60;
    static constexpr const char* LOGIN_USER = "igaworks";
    static constexpr int AGE = 20;
    // A diagnostic operation sends its first call's passes 0.1 s apart, up to this many.
    static constexpr int REPEATED_PASSES = 4;

    static AdBrix* Instance() { return _instance; }

    // --- set in the scene
    // Where the diagnostic operations write their name; none in the shipped scene.
    engine::Text* DebugText = nullptr;
    std::string customEventName = "diagnostic_event";

    int customEventCount = 0;
    int loginCount = 0;

    void SetCustomEvent();
    void SetAge();
    void SetLoginigaworks();
    void HandleDidReceiveDeeplink(const std::string& deepLink);
    void HandleDidReceiveDeferredDeeplink(const std::string& deferredDeeplink);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

  private:
    static inline engine::ProgramStatic<AdBrix*> _instance;

    analytics::AnalyticsPlatform* Platform() const;
    void Diagnostic(const char* line);
    // Counts a pass of a diagnostic operation and runs the next 0.1 s later, up to the first
    // call's REPEATED_PASSES.
    void RepeatPass(int& passes, const char* name, void (AdBrix::*pass)());
    // Background is the window minimised or without focus; only a change is reported.
    void SetInBackground(bool background);

    bool _isInstance = false;
    bool _paused = false;
    bool _unfocused = false;
    bool _inBackground = false;
    engine::Subscription _onDeeplink;
    engine::Subscription _onDeferredDeeplink;
};
