// The UI layout: any text builds screens with every reference the game needs.
#include <memory>

#include "content/UiLayout.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "tests/fuzz/FuzzInput.h"
#include "ui/UIManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const content::UiLayout layout = content::UiLayout::Parse(fuzz::Text(data, size), "fuzz");
    auto engine = std::make_unique<engine::Engine>();
    engine->world().BeginLoading();
    UIManager* ui = layout.Build(engine->world());
    engine->world().EndLoading();
    fuzz::Require(ui != nullptr);
    return 0;
}
