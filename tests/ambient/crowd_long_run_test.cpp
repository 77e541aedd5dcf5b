// Long runs of the "Sandbox" crowd: no walker that means to walk may stand still for long, at
// time scale 1 and 10. CI runs a few minutes of game time; MALLDAY_CROWD_MINUTES sets more.
#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

namespace {

double minutesOfPlay(double fallback) {
    const char* text = std::getenv("MALLDAY_CROWD_MINUTES");
    return text ? std::atof(text) : fallback;
}

class CrowdLongRunTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override { setUpHeadlessGameWithDataFolder(engine, temp); }
    TempFolder temp;
    platform::Engine engine;
};

// An agent wants to walk while it has somewhere to go, may move and is not there yet.
bool wantsToWalk(const platform::NavAgent& agent) {
    return agent.isActiveAndEnabled() && !agent.isStopped() && agent.speed > 0.0f &&
           agent.remainingDistance() > agent.stoppingDistance + 0.5f;
}

TEST_P(CrowdLongRunTest, NoWalkerStaysFrozen) {
    const double timeScale = GetParam();
    const double minutes = minutesOfPlay(timeScale > 1.0 ? 6.0 : 4.0);
    platform::LogCapture log;
    ASSERT_TRUE(engine.scenes().loadNow("Sandbox"));
    engine.clock().setTimeScale(timeScale);
    std::vector<platform::NavAgent*> agents = engine.scenes().findComponents<platform::NavAgent>();
    ASSERT_GE(agents.size(), 30u);

    struct Watch {
        glm::vec3 last{0.0f};
        double stillSince = 0.0;
    };
    std::map<platform::NavAgent*, Watch> watch;
    double longestStill = 0.0;
    std::string who;
    const double frame = 1.0 / 60.0;
    for (double t = 0.0; t < minutes * 60.0; t += frame * timeScale) {
        engine.frame(frame);
        const double now = engine.clock().time();
        for (platform::NavAgent* agent : agents) {
            Watch& w = watch[agent];
            glm::vec3 at = agent->object().transform().position();
            if (!wantsToWalk(*agent) || glm::distance(at, w.last) > 0.02f) {
                w.last = at;
                w.stillSince = now;
                continue;
            }
            if (now - w.stillSince > longestStill) {
                longestStill = now - w.stillSince;
                who = agent->object().path() + " at " + std::to_string(w.stillSince) + " s";
            }
        }
    }
    EXPECT_LT(longestStill, 5.0) << who << " stood still while it meant to walk";
    EXPECT_EQ(log.errorCount(), 0) << (log.lines().empty() ? "" : log.lines().back().text);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, CrowdLongRunTest, ::testing::Values(1.0, 10.0),
                         [](const auto& info) { return info.param > 1.0 ? "TenFold" : "Normal"; });

}  // namespace
