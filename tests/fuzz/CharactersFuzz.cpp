// The character and environment lists (characters.json, then a line "----", then
// environments.json): a catalogue with at least one character and one environment always.
#include "content/CharacterCatalog.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::vector<std::string> parts = fuzz::Parts(data, size, 2);
    const content::CharacterCatalog catalog = content::CharacterCatalog::Parse(parts[0], parts[1]);
    fuzz::Require(!catalog.characters.empty() && !catalog.environments.empty());
    fuzz::Require(catalog.DefaultEnvironment() != nullptr);
    for (const auto& c : catalog.characters) fuzz::Require(!c.object.empty() && !c.model.empty());
    return 0;
}
