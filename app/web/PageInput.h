// Script lines from the page (window.undeadAvenue.input), in the language of --input files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/null/ScriptedInput.h"
#include "engine/platform/InputSource.h"

namespace app {

// Each line is read as a line of an input file ("FRAME ACTION ARGS"); one whose frame has passed
// is delivered in the next frame. A bad line is refused with the reason, as a file's is logged.
class PageInput final : public engine::InputSource {
  public:
    std::function<void(std::string_view operation)> onUiOperation;

    // Empty when the line was taken, else what is wrong with it.
    std::string Add(std::string_view line);
    void Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) override;

  private:
    std::vector<std::unique_ptr<engine::ScriptedInput>> _lines;
};

}  // namespace app
