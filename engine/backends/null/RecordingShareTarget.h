// The share target of headless runs and tests: shares nothing, remembers every share asked for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ShareTarget.h"

namespace engine {

class RecordingShareTarget final : public ShareTarget {
  public:
    struct Shared {
        std::string text;
        Picture picture;  // empty when the share had none
    };

    bool Share(std::string_view text, const Picture& picture) override {
        _shared.push_back({std::string(text), picture});
        return true;
    }

    const std::vector<Shared>& SharedItems() const { return _shared; }
    void Clear() { _shared.clear(); }

  private:
    std::vector<Shared> _shared;
};

}  // namespace engine
