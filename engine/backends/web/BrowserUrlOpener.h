// Opening an address in a new tab of the player's browser.
#pragma once

#include "engine/platform/UrlOpener.h"

namespace engine {

// Only http, https and mailto addresses are opened (an address from a server could be a
// javascript: one), each in a tab of its own that cannot reach back into the game's page.
class BrowserUrlOpener final : public UrlOpener {
  public:
    void Open(std::string_view url) override;
    // Whether the address is one Open hands to the browser.
    static bool IsOpenable(std::string_view url);
};

}  // namespace engine
