// Calls run by name after a delay, owned by a component.
#include "engine/ScheduledCalls.h"

#include <algorithm>

namespace engine {

ScheduledCalls::ScheduledCalls() {
    // Room for the calls of a busy street: a pending call of each of a few dozen components.
    _entries.reserve(64);
    _running.reserve(64);
    _names.reserve(64);
    _nameBlocks.reserve(4);
    _nameBlocks.push_back(std::make_unique<char[]>(NAME_BLOCK));
}

void ScheduledCalls::Add(Component* owner, std::string_view name, double dueAt, uint64_t frame,
                         std::function<void()> call) {
    _entries.push_back({owner, Intern(name), dueAt, frame, ++_sequence, std::move(call)});
}

std::string_view ScheduledCalls::Intern(std::string_view name) {
    for (std::string_view known : _names) {
        if (known == name) return known;
    }
    if (name.size() > NAME_BLOCK - _blockUsed) {
        // A name longer than a block gets a block of its own size.
        _nameBlocks.push_back(std::make_unique<char[]>(std::max(NAME_BLOCK, name.size())));
        _blockUsed = 0;
    }
    char* copy = _nameBlocks.back().get() + _blockUsed;
    std::copy(name.begin(), name.end(), copy);
    _blockUsed += name.size();
    return _names.emplace_back(copy, name.size());
}

void ScheduledCalls::Cancel(const Component* owner, std::string_view name) {
    for (auto* list : {&_entries, &_running}) {
        for (auto& e : *list) {
            if (e.owner == owner && e.name == name) e.cancelled = true;
        }
    }
}

void ScheduledCalls::CancelAll(const Component* owner) {
    for (auto* list : {&_entries, &_running}) {
        for (auto& e : *list) {
            if (e.owner == owner) e.cancelled = true;
        }
    }
}

bool ScheduledCalls::IsPending(const Component* owner, std::string_view name) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner == owner && e.name == name;
    });
}

size_t ScheduledCalls::PendingCount() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                             [](const Entry& e) { return !e.cancelled; }));
}

void ScheduledCalls::RunDue(uint64_t frame, double time) {
    _running.clear();
    size_t keep = 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.cancelled) continue;
        if (e.frame < frame && time + 1e-6 >= e.dueAt) {
            _running.push_back(std::move(e));
        } else {
            if (keep != i) _entries[keep] = std::move(e);
            ++keep;
        }
    }
    _entries.resize(keep);
    // Due time, then order of scheduling (sequences are unique, so any sort is stable); an
    // insertion sort needs no buffer, and a batch is a few calls.
    auto before = [](const Entry& a, const Entry& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.sequence < b.sequence;
    };
    for (size_t i = 1; i < _running.size(); ++i) {
        for (size_t j = i; j > 0 && before(_running[j], _running[j - 1]); --j)
            std::swap(_running[j], _running[j - 1]);
    }
    // A call may cancel a later one of this batch (Cancel marks _running too).
    for (size_t i = 0; i < _running.size(); ++i) {
        if (_running[i].cancelled) continue;
        auto call = std::move(_running[i].call);
        _running[i].cancelled = true;
        call();
    }
    _running.clear();
}

}  // namespace engine
