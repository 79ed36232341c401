// Local storage through the page's window.localStorage; every call guards against a browser that
// throws on it.
#include "engine/backends/web/LocalStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

// clang-format off
EM_JS(int, ua_storage_usable, (), {
    try {
        const probe = "undead-avenue.probe";
        window.localStorage.setItem(probe, "1");
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// The value as a malloc'd C string, or null when the key is missing.
// clang-format off
EM_JS(char*, ua_storage_get, (const char* key, int keyLength), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key, keyLength));
        if (value === null) return 0;
        const size = lengthBytesUTF8(value) + 1;
        const out = _malloc(size);
        stringToUTF8(value, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, ua_storage_set, (const char* key, int keyLength, const char* value, int valueLength), {
    try {
        window.localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(value, valueLength));
        return 1;
    } catch (e) {
        return 0;  // full, or refused
    }
});
// clang-format on

// clang-format off
EM_JS(void, ua_storage_remove, (const char* key, int keyLength), {
    try {
        window.localStorage.removeItem(UTF8ToString(key, keyLength));
    } catch (e) {
    }
});
// clang-format on

// Every key with the prefix, each ended by a NUL, in one malloc'd block ended by an empty key.
// clang-format off
EM_JS(char*, ua_storage_keys, (const char* prefix, int prefixLength), {
    let text = "";
    try {
        const want = UTF8ToString(prefix, prefixLength);
        const storage = window.localStorage;
        for (let i = 0; i < storage.length; ++i) {
            const key = storage.key(i);
            if (key !== null && key.startsWith(want)) text += key + String.fromCharCode(0);
        }
    } catch (e) {
    }
    text += String.fromCharCode(0);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace

std::shared_ptr<KeyValueStorage> LocalStorage::Open(bool* isMemory) {
    const bool usable = ua_storage_usable() != 0;
    if (isMemory != nullptr) *isMemory = !usable;
    if (usable) return std::make_shared<LocalStorage>();
    Debug::LogWarning("SETTINGS: the browser gives this page no storage; nothing will be kept");
    return std::make_shared<MemoryKeyValueStorage>();
}

std::optional<std::string> LocalStorage::Get(std::string_view key) const {
    char* value = ua_storage_get(key.data(), Length(key));
    if (value == nullptr) return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

bool LocalStorage::Set(std::string_view key, std::string_view value) {
    return ua_storage_set(key.data(), Length(key), value.data(), Length(value)) != 0;
}

void LocalStorage::Remove(std::string_view key) {
    ua_storage_remove(key.data(), Length(key));
}

std::vector<std::string> LocalStorage::Keys(std::string_view prefix) const {
    char* block = ua_storage_keys(prefix.data(), Length(prefix));
    std::vector<std::string> keys;
    for (const char* at = block; *at != '\0'; at += keys.back().size() + 1) keys.emplace_back(at);
    std::free(block);
    return keys;
}

}  // namespace engine
