// Static events: order, snapshot raises and unsubscribing during a raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/events.h"

using namespace platform;

namespace {

// Shared by all listeners, so that the order of calls across different objects can be compared as
// one list.
std::vector<std::string> heard;
// At file scope so that a Listener can unsubscribe from inside its own handler, while the raise is
// still running.
StaticEvent<> onReached;

struct Listener {
    std::string name;
    Listener* other = nullptr;
    void hear() { heard.push_back(name); }
    void hearAndLeave() {
        heard.push_back(name);
        onReached.unsubscribe(this, &Listener::hearAndLeave);
    }
    // The member other must be set before the event is raised.
    void hearAndRemoveOther() {
        heard.push_back(name);
        onReached.unsubscribe(other, &Listener::hear);
    }
};

class StaticEventTest : public ::testing::Test {
protected:
    // Both globals outlive a test, but the listeners are locals of the test. Subscriptions left
    // behind would point at objects that are gone, so they are cleared before the next raise.
    void SetUp() override {
        heard.clear();
        onReached.clear();
    }
};

TEST_F(StaticEventTest, RaisesInSubscriptionOrderAndNoOpWhenEmpty) {
    onReached.raise();
    Listener a{"a"}, b{"b"};
    onReached.subscribe(&a, &Listener::hear);
    onReached.subscribe(&b, &Listener::hear);
    onReached.raise();
    onReached.unsubscribe(&a, &Listener::hear);
    onReached.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "b"}));
    onReached.unsubscribe(&a, &Listener::hear);  // not subscribed: nothing happens
    EXPECT_EQ(onReached.subscriberCount(), 1);
}

// In the first raise a removes b, yet b is still called because the raise works from its snapshot,
// and c hears it once and leaves. The second raise finds only a, whose removal of b now does
// nothing.
TEST_F(StaticEventTest, RaiseUsesTheListAsItStoodWhenItBegan) {
    Listener a{"a"}, b{"b"}, c{"c"};
    a.other = &b;
    onReached.subscribe(&a, &Listener::hearAndRemoveOther);
    onReached.subscribe(&b, &Listener::hear);
    onReached.subscribe(&c, &Listener::hearAndLeave);
    onReached.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"}));
    heard.clear();
    onReached.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
}

TEST_F(StaticEventTest, ArgumentsAndOwnerSubscriptions) {
    StaticEvent<int, std::string> scored;
    std::vector<std::string> got;
    int owner = 0;
    // The address of owner serves only as a key: a lambda has no method to name when
    // unsubscribing, so unsubscribeAll finds it by its owner.
    scored.subscribe(&owner, [&](int n, std::string s) { got.push_back(std::to_string(n) + s); });
    scored.raise(3, "x");
    scored.unsubscribeAll(&owner);
    scored.raise(4, "y");
    EXPECT_EQ(got, (std::vector<std::string>{"3x"}));
}

}  // namespace
