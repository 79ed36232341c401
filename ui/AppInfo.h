// The app's public identifiers and the store and social links built from them.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ProgramStatic.h"

// The scene holds each link that ends in an identifier as a prefix; start-up appends the
// identifier once per program.
class AppInfo : public engine::ComponentOf<AppInfo> {
  public:
    std::string APP_NAME;
    std::string APPSTORE_ID;
    std::string BUNDLE_ID;
    std::string APPSTORE_LINK;
    std::string PLAYSTORE_LINK;
    std::string APPSTORE_SHARE_LINK;
    std::string PLAYSTORE_SHARE_LINK;
    std::string APPSTORE_HOMEPAGE;
    std::string PLAYSTORE_HOMEPAGE;
    std::string FACEBOOK_ID;
    std::string TWITTER_NAME;
    std::string SUPPORT_EMAIL;
    std::string FACEBOOK_LINK;
    std::string TWITTER_LINK;

    static inline engine::ProgramStatic<AppInfo*> Instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
