// The memory storage, and the escaping that keeps stored texts printable ASCII.
#include "engine/backends/storage/KeyValueStorage.h"

namespace engine {

// Keeps texts by key in an ordered map, and separately turns arbitrary bytes into printable ASCII
// and back. The map stores what it is given: escaping is left to the caller, who pairs
// EscapeForStorage before Set with UnescapeFromStorage after Get.
std::optional<std::string> MemoryKeyValueStorage::Get(std::string_view key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool MemoryKeyValueStorage::Set(std::string_view key, std::string_view value) {
    if (refuseWrites) return false;
    _values.insert_or_assign(std::string(key), std::string(value));
    return true;
}

void MemoryKeyValueStorage::Remove(std::string_view key) {
    const auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

std::vector<std::string> MemoryKeyValueStorage::Keys(std::string_view prefix) const {
    std::vector<std::string> keys;
    // The map is sorted, so the keys sharing a prefix stand side by side from lower_bound on, and
    // the first mismatch ends them. An empty prefix lists every key.
    for (auto it = _values.lower_bound(prefix); it != _values.end(); ++it) {
        if (!std::string_view(it->first).starts_with(prefix)) break;
        keys.push_back(it->first);
    }
    return keys;
}

namespace {

constexpr const char* HEX = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Only capitals count, as EscapeForStorage writes them; "%e9" is refused.
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string EscapeForStorage(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xE9 is negative, and its shifted value would index
        // HEX out of bounds.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '%') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(HEX[byte >> 4]);
            out.push_back(HEX[byte & 0xF]);
        }
    }
    return out;
}

std::optional<std::string> UnescapeFromStorage(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must exist: "%2" has size 2, and 0 + 2 >= 2 refuses it. "%25" passes and
        // gives 2 * 16 + 5 = 37, the '%' itself.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

}  // namespace engine
