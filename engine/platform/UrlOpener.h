// Opening an address with the system's URL handler (browser, mail program, store app).
#pragma once

#include <string_view>

namespace engine {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;

    // Hands the address to the platform; returns at once, whatever the handler then does.
    virtual void Open(std::string_view url) = 0;

    // The game's call: opens through the current engine's UrlOpener service.
    static void OpenURL(std::string_view url);
};

}  // namespace engine
