// JSON read from a file's text with limits a hostile or broken file cannot get past.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Parses `text` as one JSON document. Nesting deeper than MAX_DEPTH is refused before anything is
// built (the values are freed, copied and printed by recursion, so depth is stack); every error
// names its line and column. A number too large for a double is no reason to lose the file: it
// reads as null, the value alone is refused by whoever reads that key, and `notes` says which key
// and where.
struct JsonText {
    static constexpr int MAX_DEPTH = 64;

    nlohmann::json value;            // discarded (is_discarded()) when `error` is set
    std::string error;               // "line 3, column 7: ..." when the text is not usable JSON
    std::vector<std::string> notes;  // the values that were left out, one line each

    bool ok() const { return error.empty(); }

    static JsonText Parse(std::string_view text, bool allowComments = false);
    // A value for a warning line: short, printed on one line, cut with "..." past `most` bytes.
    static std::string Excerpt(const nlohmann::json& value, size_t most = 60);
};

}  // namespace engine
