// A box model's JSON: any text gives a model, empty when it cannot be used.
#include "engine/render/Model.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    engine::Model model = engine::Model::FromJson(fuzz::Text(data, size), "fuzz");
    (void)model.FindPart("body");
    if (!model.Empty())
        fuzz::Require(model.BoundsRadius() >= 0.0f || model.BoundsRadius() != model.BoundsRadius());
    return 0;
}
