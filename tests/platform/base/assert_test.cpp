// A broken invariant reaches the installed handler with what was asserted and where; the
// handler a scope put in goes when the scope ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/assert.h"
#include "platform/base/log.h"

namespace {

using platform::AssertionFailure;
using platform::AssertionHandlerScope;

const int assertLine = __LINE__ + 3;

int checkedHalf(int even) {
    MALLDAY_ASSERT(even % 2 == 0, "only even numbers are halved");
    return even / 2;
}

TEST(Assertions, ABrokenOneReachesTheHandlerWithItsTextAndPlaceAndAHeldOneDoesNot) {
    std::vector<std::string> seen;
    {
        AssertionHandlerScope scope([&](const AssertionFailure& f) {
            seen.push_back(std::string(f.condition) + " | " + std::string(f.message) + " | " +
                           std::string(f.file).substr(std::string(f.file).rfind('/') + 1) + ":" +
                           std::to_string(f.line));
        });
        EXPECT_EQ(checkedHalf(4), 2);
        EXPECT_TRUE(seen.empty());
        checkedHalf(3);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0],
                  "even % 2 == 0 | only even numbers are halved | assert_test.cpp:" + std::to_string(assertLine));

        // Scopes nest: the inner handler wins and the outer comes back.
        int inner = 0;
        {
            AssertionHandlerScope nested([&](const AssertionFailure&) { ++inner; });
            checkedHalf(5);
        }
        checkedHalf(7);
        EXPECT_EQ(inner, 1);
        EXPECT_EQ(seen.size(), 2u);
    }
    // With no handler of its own the default logs the fault and stops the program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            platform::setLogToStandardError(true);
            checkedHalf(9);
        },
        "internal fault: only even numbers are halved");
}

}  // namespace
