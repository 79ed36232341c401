// Calls run by name after a delay ("run it again in 0.1 s"), owned by the component that asked for
// them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ScheduledCalls {
  public:
    ScheduledCalls();

    void Add(Component* owner, std::string_view name, double dueAt, uint64_t frame,
             std::function<void()> call);
    void Cancel(const Component* owner, std::string_view name);
    void CancelAll(const Component* owner);
    bool IsPending(const Component* owner, std::string_view name) const;

    // Runs every call that is due: scheduled in an earlier frame and its time reached.
    // Calls scheduled while these run wait for a later frame.
    void RunDue(uint64_t frame, double time);

    size_t PendingCount() const;

    struct Entry {
        Component* owner;
        std::string_view name;  // into the names kept below
        double dueAt;
        uint64_t frame;
        uint64_t sequence;
        std::function<void()> call;
        bool cancelled = false;
    };
    const std::vector<Entry>& entries() const { return _entries; }

  private:
    // The kept copy of a name: a call's name outlives the caller's string without a copy per call.
    std::string_view Intern(std::string_view name);

    // Every name used so far, a few dozen at most, copied into blocks that never move: the first
    // block is made with the calls, so the first use of a name in the middle of play allocates
    // nothing.
    static constexpr size_t NAME_BLOCK = 2048;
    std::vector<std::string_view> _names;
    std::vector<std::unique_ptr<char[]>> _nameBlocks;
    size_t _blockUsed = 0;
    std::vector<Entry> _entries;
    std::vector<Entry> _running;
    uint64_t _sequence = 0;
};

}  // namespace engine
