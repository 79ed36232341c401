// Static multicast callbacks that stay safe when handlers are added or removed during a raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using HandlerId = uint64_t;

// One handler's place on an event, removed when the subscription is reset, reassigned or
// destroyed, so a component that forgets to unsubscribe cannot be called after it is gone. A copy
// starts unsubscribed: a copied component subscribes for itself. The event must outlive it, as
// the static events do.
class Subscription {
  public:
    Subscription() = default;
    Subscription(const Subscription& /*other*/) {}
    Subscription(Subscription&& other) noexcept { Take(other); }
    Subscription& operator=(const Subscription&) = delete;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (_remove == nullptr) return;
        void (*const remove)(void*, HandlerId) = _remove;
        _remove = nullptr;
        remove(_event, _id);
    }
    bool active() const { return _remove != nullptr; }

  private:
    template <class... Args>
    friend class Event;

    Subscription(void* event, void (*remove)(void*, HandlerId), HandlerId id)
        : _event(event), _remove(remove), _id(id) {}
    void Take(Subscription& other) {
        _event = other._event;
        _remove = other._remove;
        _id = other._id;
        other._remove = nullptr;
    }

    void* _event = nullptr;
    void (*_remove)(void*, HandlerId) = nullptr;
    HandlerId _id = 0;
};

namespace detail {
// Ids are unique across every event and every reset of one, so a subscription that outlives a
// reset of its event can never take away a handler added since.
inline HandlerId NextHandlerId() {
    static HandlerId last = 0;
    return ++last;
}
}  // namespace detail

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // Handlers run in the order they were added.
    HandlerId Add(Handler handler) {
        const HandlerId id = detail::NextHandlerId();
        auto next = std::make_shared<List>(*_handlers);
        next->push_back(
            {id, std::make_shared<Handler>(std::move(handler)), std::make_shared<bool>(true)});
        _handlers = std::move(next);
        return id;
    }

    // Add, with the handler removed when the returned subscription goes.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        return Subscription(this, &RemoveFrom, Add(std::move(handler)));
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
    static void RemoveFrom(void* event, HandlerId id) { static_cast<Event*>(event)->Remove(id); }

    struct Entry {
        HandlerId id;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<bool> alive;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<List> _handlers = std::make_shared<List>();
};

}  // namespace engine
