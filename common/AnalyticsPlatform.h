// The analytics SDK as the game sees it: sessions, custom events, a login, the user's age and
// deep links.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace analytics {

class AnalyticsPlatform {
  public:
    virtual ~AnalyticsPlatform() = default;

    // Makes the platform's callback object and connects it; links are delivered from then on.
    virtual void InitPlugin() = 0;
    // The platform's own handler for deferred deep links.
    virtual void SetDeferredDeeplinkListener() = 0;
    virtual void SetCallbackHandler(std::string_view objectName) = 0;
    virtual void SetLogLevel(int level) = 0;
    virtual void SetEventUploadCountInterval(int count) = 0;
    virtual void SetEventUploadTimeInterval(int seconds) = 0;

    virtual void StartSession() = 0;
    virtual void EndSession() = 0;
    virtual void CustomEvent(std::string_view name) = 0;
    virtual void CustomEvent(std::string_view name, int64_t timestamp) = 0;
    virtual void Login(std::string_view userId) = 0;
    virtual void Login(std::string_view userId, int64_t timestamp) = 0;
    virtual void SetAge(int age) = 0;

    // Links the platform was handed, as text only; nothing opens them.
    engine::Event<const std::string&> DeeplinkReceived;
    engine::Event<const std::string&> DeferredDeeplinkReceived;
};

}  // namespace analytics
