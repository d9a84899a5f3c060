#pragma once
// Multicast events. Subscribing returns a token that unsubscribes; invocation walks a snapshot of the
// handlers, so a handler may subscribe or unsubscribe anything (itself included) while it runs. A handler
// that throws is logged and the others still run.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { *alive_ = false; }

    EventToken Subscribe(Handler handler) {
        EventToken token = ++lastToken_;
        handlers_.push_back(std::make_shared<Entry>(Entry{token, std::move(handler), true}));
        return token;
    }

    // Unsubscribing an unknown or already removed token changes nothing.
    void Unsubscribe(EventToken token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->live = false;
                handlers_.erase(it);
                return;
            }
        }
    }

    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (const auto& entry : snapshot) {
            if (!entry->live) continue;
            Guard("event handler", [&] { entry->handler(args...); });
        }
    }

    bool HasListeners() const { return !handlers_.empty(); }
    size_t ListenerCount() const { return handlers_.size(); }
    void Clear() {
        for (auto& e : handlers_) e->live = false;
        handlers_.clear();
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool live;
    };
    friend class Subscription;

    std::vector<std::shared_ptr<Entry>> handlers_;
    EventToken lastToken_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Unsubscribes when it goes out of scope or is reset: the usual way for a component to hold a
// subscription to an event that outlives it.
class Subscription {
public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler) {
        EventToken token = event.Subscribe(std::move(handler));
        Event<Args...>* target = &event;
        std::shared_ptr<bool> alive = event.alive_;
        unsubscribe_ = [target, token, alive] {
            if (*alive) target->Unsubscribe(token);
        };
    }
    Subscription(Subscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            unsubscribe_ = std::exchange(other.unsubscribe_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (unsubscribe_) std::exchange(unsubscribe_, nullptr)();
    }
    bool Active() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

}  // namespace engine
