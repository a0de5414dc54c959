#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void RemoveListener(uint64_t id) = 0;
};
}  // namespace detail

// Token for one listener. Removing it twice, or after the event is gone, is harmless.
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(std::weak_ptr<detail::EventCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    void Remove() {
        if (auto core = core_.lock()) core->RemoveListener(id_);
        core_.reset();
        id_ = 0;
    }
    bool IsValid() const { return id_ != 0 && !core_.expired(); }
    uint64_t Id() const { return id_; }

private:
    std::weak_ptr<detail::EventCore> core_;
    uint64_t id_ = 0;
};

// Owns one listener and removes it when destroyed or given another. Move-only,
// so a listener has exactly one owner deciding when it goes.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(EventSubscription s) : sub_(std::move(s)) {}
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ScopedSubscription(ScopedSubscription&& o) noexcept : sub_(o.Release()) {}
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        if (this != &o) {
            EventSubscription next = o.Release();
            sub_.Remove();
            sub_ = std::move(next);
        }
        return *this;
    }
    ~ScopedSubscription() { sub_.Remove(); }

    // Removes the listener now; the holder is empty afterwards.
    void Reset() { sub_.Remove(); }
    // Hands the listener over without removing it.
    EventSubscription Release() { return std::exchange(sub_, EventSubscription{}); }
    bool IsValid() const { return sub_.IsValid(); }

private:
    EventSubscription sub_;
};

// Multicast event. Listeners run in the order added; a listener added while the
// event is raised runs from the next raise on, one removed is skipped at once.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventSubscription Add(Listener fn) {
        uint64_t id = ++core_->nextId;
        core_->listeners.push_back({id, std::make_shared<Listener>(std::move(fn))});
        return EventSubscription(core_, id);
    }
    void Remove(EventSubscription& sub) { sub.Remove(); }
    void RemoveAll() { core_->listeners.clear(); }
    size_t Count() const { return core_->listeners.size(); }
    bool Empty() const { return core_->listeners.empty(); }

    void Raise(Args... args) {
        if (core_->listeners.empty()) return;
        auto keepAlive = core_;  // a listener may destroy the event's owner
        std::vector<Entry> snapshot = keepAlive->listeners;
        for (const Entry& e : snapshot) {
            if (!keepAlive->Contains(e.id)) continue;
            (*e.fn)(args...);
        }
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Listener> fn;
    };
    struct Core : detail::EventCore {
        std::vector<Entry> listeners;
        uint64_t nextId = 0;
        void RemoveListener(uint64_t id) override {
            listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [id](const Entry& e) { return e.id == id; }),
                            listeners.end());
        }
        bool Contains(uint64_t id) const {
            for (const Entry& e : listeners)
                if (e.id == id) return true;
            return false;
        }
    };
    std::shared_ptr<Core> core_;
};

}  // namespace engine
