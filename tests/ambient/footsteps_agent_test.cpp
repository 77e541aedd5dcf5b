// The footstep trail: the walker chosen by height, a trail laid to its end re-using the container's
// footprints and adding copies, the same spacing at ten-fold speed, and an end too near to walk.
#include "ambient/footsteps_agent.h"

#include <cmath>

#include "platform/io/io.h"
#include "platform/render/render.h"
#include "walkers_fixture.h"

namespace {

class FootstepsTest : public WalkersFixture {
protected:
    void SetUp() override {
        WalkersFixture::SetUp();
        platform::registerRenderComponents(platform::componentTypes());  // the footprints' meshes
        SceneObject* holder = scene->createObject("Trail");
        trail = holder->addComponent<footsteps_agent>();
        trail->startPos = marker("Start", {-10, 0, 0});
        trail->endPos = marker("End", {10, 0, 0});
        bin = scene->createObject("Footprints");
        for (int i = 0; i < 20; ++i) scene->createObject("Print" + std::to_string(i), bin)->setActive(false);
        trail->binFoots = bin;
        SceneObject* print = scene->createObject("PrintTemplate");
        print->setActive(false);
        auto* mesh = print->addComponent<platform::MeshRenderer>();
        mesh->color = {0.2f, 0.2f, 0.2f, 1};
        trail->footTemplate = print;
        SceneObject* w = walker({-10, 0, 0}, "TrailWalker");
        w->getComponent<platform::NavAgent>()->speed = 2.0f;
        trail->listAgents.emplace_back(w->getComponent<platform::NavAgent>());
        step(2);
    }
    using SceneObject = platform::SceneObject;
    SceneObject* marker(const char* name, glm::vec3 at) {
        SceneObject* m = scene->createObject(name);
        m->transform().setPosition(at);
        return m;
    }
    // Runs until the trail's walker has stopped at the end; returns the footprints shown.
    int layTrail() {
        for (int i = 0; i < 60 * 40 && !trail->navAgent->isStopped(); ++i) step();
        int shown = 0;
        for (int i = 0; i < bin->childCount(); ++i) shown += bin->child(i)->activeSelf() ? 1 : 0;
        return shown;
    }
    footsteps_agent* trail = nullptr;
    SceneObject* bin = nullptr;
};

TEST_F(FootstepsTest, TheWalkerNearestTheStartsHeightIsChosen) {
    SceneObject* shelf = scene->createObject("Candidates");
    shelf->setActive(false);  // off the mesh: only their heights matter here
    trail->listAgents.clear();
    for (float height : {0.0f, 5.0f, 10.0f}) {
        SceneObject* a = scene->createObject("At" + std::to_string(int(height)), shelf);
        a->transform().setPosition({0, height, 0});
        trail->listAgents.emplace_back(a->addComponent<platform::NavAgent>());
    }
    struct Case {
        float startHeight;
        int chosen;
    };
    for (Case c : {Case{6.0f, 1}, Case{7.5f, 1}, Case{-3.0f, 0}, Case{9.0f, 2}}) {
        trail->assignAgent({0, c.startHeight, 0});
        EXPECT_EQ(trail->navAgent.get(), trail->listAgents[std::size_t(c.chosen)].get()) << c.startHeight;
        EXPECT_TRUE(trail->navAgent->isStopped());
    }
}

TEST_F(FootstepsTest, ATrailReachesItsEndReusingFootprintsThenAddingCopies) {
    trail->letsStart123();
    int shown = layTrail();
    SceneObject* w = &trail->navAgent->object();
    EXPECT_LT(glm::distance(w->transform().position(), trail->endPos->transform().position()), 1.5f + 0.1f);
    EXPECT_GT(shown, 20) << "longer than the container: copies were added";
    EXPECT_EQ(bin->childCount(), trail->index);
    EXPECT_EQ(shown, trail->index);
    EXPECT_TRUE(bin->child(bin->childCount() - 1)->getComponent<platform::MeshRenderer>()) << "a copy of the template";
    // Along the path, a walker's half-second of walking apart, in placement order.
    for (int i = 1; i < bin->childCount(); ++i) {
        glm::vec3 a = bin->child(i - 1)->transform().position(), b = bin->child(i)->transform().position();
        EXPECT_NEAR(glm::distance(a, b), 2.0f * trail->timeF, 0.15f) << i;
        EXPECT_GT(b.x, a.x);
    }
    int copies = bin->childCount();
    step(120);
    EXPECT_EQ(trail->index, copies) << "the trail has ended";

    // The next trail hides them, then re-uses every one; the same walk needs no new copy.
    trail->letsStart123();
    EXPECT_EQ(trail->index, 0);
    layTrail();
    EXPECT_EQ(bin->childCount(), copies);
}

TEST_F(FootstepsTest, TenFoldSpeedKeepsTheSpacing) {
    trail->letsStart123();
    int atOne = layTrail();
    trail->myStart();
    EXPECT_EQ(engine.clock().timeScale(), 10.0);
    trail->navAgent->resume();  // myStart leaves a stopped walker stopped
    int atTen = layTrail();
    EXPECT_NEAR(atTen, atOne, 2);
}

TEST_F(FootstepsTest, AnEndNearTheStartStopsOnTheFirstFrame) {
    trail->endPos->transform().setPosition({-9, 0, 0});
    trail->letsStart123();
    step(1);
    EXPECT_TRUE(trail->navAgent->isStopped());
    step(60);
    EXPECT_EQ(trail->index, 0);
}

}  // namespace
