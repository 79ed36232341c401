// The clipboard of headless runs and tests: holds its text in memory, remembers every write.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Clipboard.h"

namespace engine {

class RecordingClipboard final : public Clipboard {
  public:
    bool SetText(std::string_view text) override {
        _text = text;
        _written.emplace_back(text);
        return true;
    }
    std::string GetText() const override { return _text; }

    // Every text set, in order.
    const std::vector<std::string>& Written() const { return _written; }

  private:
    std::string _text;
    std::vector<std::string> _written;
};

}  // namespace engine
