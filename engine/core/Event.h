#pragma once
// Static events: subscribe in OnEnable, keep the token, reset it in OnDisable (or let it go out of scope).

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Unsubscribes when reset or destroyed. Copying gives an empty token, so a copied component (see
// Instantiate) does not share or inherit its original's subscriptions; it subscribes again in OnEnable.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(const Subscription& /*original*/) {}
    Subscription(Subscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            unsubscribe_ = std::exchange(other.unsubscribe_, {});
        }
        return *this;
    }
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto unsubscribe = std::exchange(unsubscribe_, {})) unsubscribe();
    }
    bool active() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

// Handlers run in subscription order. Subscribing or unsubscribing from inside a handler is safe:
// a handler removed during an invocation is not called afterwards, one added is called from the next one.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        {
            std::lock_guard lock(state_->mutex);
            state_->entries.push_back(entry);
        }
        std::weak_ptr<State> weakState = state_;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakState, weakEntry] {
            auto state = weakState.lock();
            auto target = weakEntry.lock();
            if (!state || !target) return;
            std::lock_guard lock(state->mutex);
            target->alive = false;
            auto& entries = state->entries;
            entries.erase(std::remove(entries.begin(), entries.end(), target), entries.end());
        });
    }

    template <class... CallArgs>
    void Invoke(CallArgs&&... args) const {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(state_->mutex);
            snapshot = state_->entries;
        }
        for (const auto& entry : snapshot) {
            if (entry->alive) entry->handler(args...);
        }
    }

    bool HasSubscribers() const {
        std::lock_guard lock(state_->mutex);
        return !state_->entries.empty();
    }
    std::size_t SubscriberCount() const {
        std::lock_guard lock(state_->mutex);
        return state_->entries.size();
    }

private:
    struct Entry {
        Handler handler;
        bool alive;
    };
    struct State {
        std::mutex mutex;
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
