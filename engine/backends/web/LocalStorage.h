// The browser's local storage as a key-value storage: kept for the page's origin across reloads.
#pragma once

#include <memory>

#include "engine/backends/storage/KeyValueStorage.h"

namespace engine {

// Local storage writes are kept as soon as setItem returns, so a page closed right after still
// has them. A browser that refuses storage (disabled, private windows of some browsers) gives
// memory instead, with a "SETTINGS:" warning, and the flag says so.
class LocalStorage final : public KeyValueStorage {
  public:
    // The page's storage, or memory when the browser has none to give.
    static std::shared_ptr<KeyValueStorage> Open(bool* isMemory = nullptr);

    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;
    std::vector<std::string> Keys(std::string_view prefix) const override;
};

}  // namespace engine
