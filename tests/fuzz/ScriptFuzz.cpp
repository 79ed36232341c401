// The headless input-script reader: any text gives actions in frame order, and bad lines only
// problems.
#include <sstream>

#include "engine/backends/null/ScriptedInput.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    engine::ScriptedInput input;
    input.isKnownUiOperation = [](std::string_view op) { return op == "StartGame"; };
    std::istringstream in(fuzz::Text(data, size));
    input.Load(in);
    const auto& actions = input.actions();
    for (size_t i = 1; i < actions.size(); ++i)
        fuzz::Require(actions[i - 1].frame <= actions[i].frame);
    std::vector<engine::InputEvent> events;
    input.Poll(1, events);
    input.Poll(UINT64_MAX, events);
    return 0;
}
