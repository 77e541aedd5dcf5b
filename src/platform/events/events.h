// Static multicast events: components announce what happened without knowing who listens.
//
// Subscribers are kept in an immutable list that is swapped with an atomic compare-and-swap, so a
// raise walks the list exactly as it stood when the raise began, in subscription order. A handler
// may subscribe or unsubscribe anyone (itself included) during a raise: the change takes effect
// from the next raise. A raise without subscribers does nothing.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

template <class... Args>
class StaticEvent {
public:
    // Subscribes a member function of an owner; the pair (owner, function) identifies it.
    template <class Owner>
    void subscribe(Owner* owner, void (Owner::*method)(Args...)) {
        add(Entry{owner, keyOf(method), [owner, method](Args... args) { (owner->*method)(args...); }});
    }
    template <class Owner>
    void unsubscribe(Owner* owner, void (Owner::*method)(Args...)) {
        remove(owner, keyOf(method));
    }

    // Subscribes a free function.
    void subscribe(void (*function)(Args...)) {
        add(Entry{nullptr, keyOf(function), [function](Args... args) { function(args...); }});
    }
    void unsubscribe(void (*function)(Args...)) { remove(nullptr, keyOf(function)); }

    // Subscribes any callable under an owner; unsubscribeAll(owner) removes it.
    void subscribe(const void* owner, std::function<void(Args...)> handler) {
        add(Entry{owner, {}, std::move(handler)});
    }
    void unsubscribeAll(const void* owner) {
        update([owner](List& list) { std::erase_if(list, [owner](const Entry& e) { return e.owner == owner; }); });
    }

    void raise(Args... args) const {
        std::shared_ptr<const List> snapshot = handlers_.load();
        if (!snapshot) return;
        for (const Entry& entry : *snapshot) entry.call(args...);
    }

    int subscriberCount() const {
        auto snapshot = handlers_.load();
        return snapshot ? int(snapshot->size()) : 0;
    }
    void clear() { handlers_.store(nullptr); }

private:
    using Key = std::vector<unsigned char>;
    struct Entry {
        const void* owner;
        Key key;
        std::function<void(Args...)> call;
    };
    using List = std::vector<Entry>;

    template <class Pointer>
    static Key keyOf(Pointer pointer) {
        Key key(sizeof(pointer));
        std::memcpy(key.data(), &pointer, sizeof(pointer));
        return key;
    }

    void add(Entry entry) {
        update([&entry](List& list) { list.push_back(entry); });
    }
    void remove(const void* owner, const Key& key) {
        update([owner, &key](List& list) {
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const Entry& e) { return e.owner == owner && e.key == key; });
            if (it != list.end()) list.erase(it);
        });
    }

    template <class Change>
    void update(Change change) {
        std::shared_ptr<const List> current = handlers_.load();
        while (true) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            change(*next);
            std::shared_ptr<const List> replacement =
                next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
            if (handlers_.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers_;
};

}  // namespace platform
