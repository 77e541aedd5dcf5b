// Assertions for the engine's and the game's own invariants: a broken one is a bug in our code,
// never bad data from a file or the network (those get a log line and a safe default).
//
//   MALLDAY_ASSERT(it != children_.end(), "a child is listed by its parent");
//
// The handler logs the failure and stops the program; tests put their own in with
// AssertionHandlerScope to see that a fault is caught. Code goes on past a failed assertion only
// when a handler returns, so keep the guard that follows it where going on would crash.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

struct AssertionFailure {
    std::string_view condition;  // the asserted expression as written
    std::string_view message;
    std::string_view file;
    int line = 0;
};

using AssertionHandler = std::function<void(const AssertionFailure&)>;

// Installs `handler` (an empty one restores the default) and returns the one it replaced.
AssertionHandler setAssertionHandler(AssertionHandler handler);

// Called by MALLDAY_ASSERT when a condition is false.
void assertionFailed(const AssertionFailure& failure);

// A handler for as long as the scope lives; the previous one comes back after.
class AssertionHandlerScope {
public:
    explicit AssertionHandlerScope(AssertionHandler handler) : previous_(setAssertionHandler(std::move(handler))) {}
    ~AssertionHandlerScope() { setAssertionHandler(std::move(previous_)); }
    AssertionHandlerScope(const AssertionHandlerScope&) = delete;
    AssertionHandlerScope& operator=(const AssertionHandlerScope&) = delete;

private:
    AssertionHandler previous_;
};

}  // namespace platform

#define MALLDAY_ASSERT(condition, message)                                            \
    do {                                                                              \
        if (!(condition)) [[unlikely]]                                                \
            ::platform::assertionFailed({#condition, (message), __FILE__, __LINE__}); \
    } while (false)
