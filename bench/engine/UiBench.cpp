// Cost of the UI pass: the draw list and a pointer move for a game-sized UI beside a busy 3D scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// 8 screens of 20 labelled buttons (320 graphics) and 2000 objects of street outside the canvas.
struct UiScene {
    Engine engine;
    // Holds on to the engine's world, so it must stay declared after the engine.
    UiSystem ui{engine.world()};

    UiScene() {
        World& world = engine.world();
        // These have no UI components and no canvas above them. They are there to show whether the
        // UI pass pays for objects that are not its own.
        for (int i = 0; i < 2000; ++i) world.CreateGameObject("street piece");
        GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        for (int p = 0; p < 8; ++p) {
            GameObject* panel = canvas->CreateChild("panel");
            // All eight panels stretch over the same area and stay active, so their buttons lie on
            // top of each other eight deep.
            panel->AddComponent<RectTransform>()->Stretch();
            for (int b = 0; b < 20; ++b) {
                GameObject* button = panel->CreateChild("button");
                auto* rt = button->AddComponent<RectTransform>();
                // Four columns 250 apart and five rows 300 apart, centred on zero. Button 7 is in
                // column 3, row 1, which gives x = 3 * 250 - 375 = 375 and y = 300 - 600 = -300.
                rt->anchoredPosition = {static_cast<float>((b % 4) * 250 - 375),
                                        static_cast<float>((b / 4) * 300 - 600)};
                rt->sizeDelta = {220, 120};
                button->AddComponent<Image>()->cornerRadius = 16;
                button->AddComponent<Button>();
                GameObject* label = button->CreateChild("label");
                label->AddComponent<RectTransform>()->Stretch();
                label->AddComponent<Text>()->text = "BUTTON " + std::to_string(b);
            }
        }
        ui.SetScreenSize(540, 960);
    }
};

void BM_UiBuildDrawList(benchmark::State& state) {
    UiScene scene;
    UiDrawList list;
    for (auto _ : state) {
        // One list serves all iterations, so the loop does not time building and destroying a list
        // object.
        list.Clear();
        scene.ui.BuildDrawList(list, 540, 960);
        benchmark::DoNotOptimize(list.items.data());
    }
    // Read after the loop, so it is the size of the last list built.
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_UiBuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_UiPointerMove(benchmark::State& state) {
    UiScene scene;
    float x = 0.0f;
    for (auto _ : state) {
        scene.ui.PointerMove(x, 480.0f);
        // Sweeps 0 to 539 in whole steps at mid-height and starts over, so the pointer crosses
        // buttons and gaps alike and stays on the screen.
        x = x >= 539.0f ? 0.0f : x + 1.0f;
    }
}
BENCHMARK(BM_UiPointerMove)->Unit(benchmark::kMicrosecond);

}  // namespace
