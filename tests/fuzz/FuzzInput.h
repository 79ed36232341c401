// What the fuzz targets share: the input as text or as parts, and a log that stays quiet and
// small however many inputs run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Inputs that hold several texts separate them with a line "----".
inline std::vector<std::string> Parts(const std::uint8_t* data, std::size_t size, size_t count) {
    std::vector<std::string> parts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (parts.size() + 1 < count) {
        const size_t at = rest.find("\n----\n");
        if (at == std::string_view::npos) break;
        parts.emplace_back(rest.substr(0, at));
        rest.remove_prefix(at + 6);
    }
    parts.emplace_back(rest);
    parts.resize(count);
    return parts;
}

inline void QuietLog() {
    engine::Debug::SetEcho(false);
    engine::Debug::Clear();
}

// A property the reader promises that does not hold: a finding like a crash.
inline void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace fuzz
