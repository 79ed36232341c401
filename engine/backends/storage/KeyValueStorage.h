// A store of texts by key that outlives the program (the browser's local storage), as the
// settings and scores over it see it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Keys and values handed to a storage are printable ASCII (the stores over it escape the rest),
// so a storage that holds text of another encoding keeps them byte for byte.
// - Set returns true once the value is kept for good, false (leaving the old one) when the
//   storage is full or refuses writes.
// - Keys lists every key that starts with the prefix, in no particular order.
class KeyValueStorage {
  public:
    virtual ~KeyValueStorage() = default;

    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    virtual bool Set(std::string_view key, std::string_view value) = 0;
    virtual void Remove(std::string_view key) = 0;
    virtual std::vector<std::string> Keys(std::string_view prefix) const = 0;
};

// Held in memory: tests, and the stand-in when the real storage cannot be had.
class MemoryKeyValueStorage final : public KeyValueStorage {
  public:
    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;
    std::vector<std::string> Keys(std::string_view prefix) const override;

    // A test makes the storage refuse writes, as a full one does.
    bool refuseWrites = false;
    const std::map<std::string, std::string, std::less<>>& Values() const { return _values; }

  private:
    std::map<std::string, std::string, std::less<>> _values;
};

// Bytes outside printable ASCII, and '%', as %XX; Unescape undoes it, and gives nullopt for a
// text that Escape cannot have written.
std::string EscapeForStorage(std::string_view bytes);
std::optional<std::string> UnescapeFromStorage(std::string_view text);

}  // namespace engine
