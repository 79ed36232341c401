// Each page line is a one-line script of its own, dropped once it has been delivered.
#include "app/web/PageInput.h"

#include <sstream>

#include "ui/UIManager.h"

namespace app {

// Parses each page line into a ScriptedInput of its own and queues it; Poll lets the queued
// scripts add their events for the frame, then drops those whose frame has come or passed.
std::string PageInput::Add(std::string_view line) {
    auto script = std::make_unique<engine::ScriptedInput>();
    script->isKnownUiOperation = [](std::string_view operation) {
        return UIManager::IsOperation(operation);
    };
    script->onUiOperation = [this](std::string_view operation) {
        if (onUiOperation) onUiOperation(operation);
    };
    std::istringstream in{std::string(line)};
    const std::vector<std::string> problems = script->Load(in);
    if (!problems.empty()) return problems.front();
    // A line can load without a problem yet hold no action; it must not be queued, because Poll
    // reads actions().front().
    if (script->actions().empty()) return "no action on the line";
    _lines.push_back(std::move(script));
    return {};
}

void PageInput::Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) {
    for (const auto& line : _lines) line->Poll(frame, out);
    std::erase_if(_lines,
                  [frame](const auto& line) { return line->actions().front().frame <= frame; });
}

}  // namespace app
