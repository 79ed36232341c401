// The URL opener of headless runs and tests: opens nothing, remembers every address asked for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

class RecordingUrlOpener final : public UrlOpener {
  public:
    void Open(std::string_view url) override { _opened.emplace_back(url); }

    const std::vector<std::string>& Opened() const { return _opened; }
    void Clear() { _opened.clear(); }

  private:
    std::vector<std::string> _opened;
};

}  // namespace engine
