// The product config: any text gives settings inside their ranges.
#include <nlohmann/json.hpp>

#include "content/ProductConfig.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const content::ProductConfig config =
        content::ProductConfig::Parse(fuzz::Text(data, size), "fuzz");
    fuzz::Require(config.initialCoins >= 0);
    (void)config.ToJson().dump();
    return 0;
}
