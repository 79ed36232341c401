// The street's tuning, with comments allowed, and the list of keys a text leaves unset.
#include "content/Tuning.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    (void)content::Tuning::Parse(text, "fuzz");
    (void)content::Tuning::MissingKeys(text);
    return 0;
}
