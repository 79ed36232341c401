// The app's public identifiers and links.
#include "ui/AppInfo.h"

#include "common/ServiceSingleton.h"

// Shares one AppInfo through Instance and completes its links in Start, appending in place, so a
// second Start would repeat the identifiers.
void AppInfo::Awake() {
    BecomeServiceInstance(Instance, this);
}

void AppInfo::OnDestroy() {
    ReleaseServiceInstance(Instance, this);
}

void AppInfo::Start() {
    APPSTORE_LINK += APPSTORE_ID;
    APPSTORE_SHARE_LINK += APPSTORE_ID;
    PLAYSTORE_SHARE_LINK += BUNDLE_ID;
    FACEBOOK_LINK += FACEBOOK_ID;
    TWITTER_LINK += TWITTER_NAME;
}
