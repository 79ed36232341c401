// Static multicast callbacks that stay safe when handlers are added or removed during a raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using HandlerId = uint64_t;

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    HandlerId Add(Handler handler) {
        const HandlerId id = ++_nextId;
        auto next = std::make_shared<List>(*_handlers);
        next->push_back(
            {id, std::make_shared<Handler>(std::move(handler)), std::make_shared<bool>(true)});
        _handlers = std::move(next);
        return id;
    }

    // Removes one handler; one that is removed during a raise is not called afterwards.
    void Remove(HandlerId id) {
        auto next = std::make_shared<List>();
        for (const auto& entry : *_handlers) {
            if (entry.id == id) {
                *entry.alive = false;
            } else {
                next->push_back(entry);
            }
        }
        _handlers = std::move(next);
    }

    void Clear() {
        for (const auto& entry : *_handlers) *entry.alive = false;
        _handlers = std::make_shared<List>();
    }

    size_t Count() const { return _handlers->size(); }
    bool HasHandlers() const { return !_handlers->empty(); }

    // Handlers see the list as it was when the raise began (copy on write), minus removed ones.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = _handlers;
        for (const auto& entry : *snapshot) {
            if (*entry.alive) (*entry.handler)(args...);
        }
    }

  private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<bool> alive;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<List> _handlers = std::make_shared<List>();
    HandlerId _nextId = 0;
};

}  // namespace engine
