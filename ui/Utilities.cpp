// The small static operations that the UI's buttons call.
#include "ui/Utilities.h"

#include "engine/Check.h"
#include "engine/platform/UrlOpener.h"
#include "ui/AppInfo.h"
#include "ui/SoundManager.h"

namespace {

// Gives UI buttons their click sound and opens outside pages. Each link is read through App, which
// checks that an AppInfo exists before dereferencing it; the click sound checks for its
// SoundManager likewise, so the scene needs both. The rating link is chosen at compile time by
// platform.
const AppInfo& App() {
    UA_CHECK(AppInfo::Instance, "put an AppInfo in the scene: the links are made from it");
    return *AppInfo::Instance;
}

}  // namespace

void Utilities::ButtonClickSound() {
    SoundManager* sound = SoundManager::Instance();
    UA_CHECK(sound, "put a SoundManager in the scene: buttons click through it");
    sound->PlaySound(sound->button, false, true, 1.0f);
}

void Utilities::RateApp() {
#if defined(__ANDROID__)
    engine::UrlOpener::OpenURL(App().PLAYSTORE_LINK);
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    engine::UrlOpener::OpenURL(App().APPSTORE_LINK);
#endif
}

void Utilities::OpenFacebookPage() {
    engine::UrlOpener::OpenURL(App().FACEBOOK_LINK);
}

void Utilities::OpenTwitterPage() {
    engine::UrlOpener::OpenURL(App().TWITTER_LINK);
}
