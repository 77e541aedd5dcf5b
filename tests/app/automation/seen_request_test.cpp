// The seen request on a small fixture: a camera at the origin looking north over four boxes, one
// in plain view, one behind a wall, one behind the camera, one under a widget.
#include <gtest/gtest.h>

#include "app/automation/driver.h"
#include "app/automation/log_buffer.h"
#include "platform/engine/install_systems.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace {

using automation::json;
using namespace platform;

// Asks the driver's seen request about boxes and bare points whose visibility follows from simple
// geometry. SetUp places the camera, boxes and panel, then runs one frame, and the tests read the
// replies without stepping further. Three answers are kept apart throughout: whether a thing falls
// within the picture, whether the world hides it, and whether a widget lies over it. Physics
// answers the second and the UI the third, so both systems are installed before SetUp fills the
// scene.
class SeenRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& scene = engine.scenes().createEmpty("Yard");
        SceneObject* eye = scene.createObject("Eye");
        eye->setTag(std::string(kMainCameraTag));
        eye->addComponent<Camera>();
        box(scene, "InView", {0, 0, 10}, {1, 1, 1});
        // Spans x 0.5 to 3.5 and y -1.5 to 1.5. The line from the camera to BehindWall at (4, 0,
        // 20) crosses z = 10 at x = 2, the wall's middle.
        box(scene, "Wall", {2, 0, 10}, {3, 3, 0.5f});
        box(scene, "BehindWall", {4, 0, 20}, {1, 1, 1});
        box(scene, "BehindCamera", {0, 0, -10}, {1, 1, 1});
        box(scene, "UnderWidget", {-5, 0, 10}, {1, 1, 1});
        // A 200-pixel panel over the left of the view, where UnderWidget shows (about x 328).
        SceneObject* canvas = scene.createObject("HUD");
        canvas->addComponent<Canvas>();
        SceneObject* panel = scene.createObject("Panel", canvas);
        // Offset to match UnderWidget: 10 m away, half the view's height is 10 × tan 30° ≈ 5.77 m
        // for 360 pixels, or about 62.4 pixels a metre. 5 m to the left is then 312 pixels from
        // the centre.
        panel->addComponent<UiRect>()->place({0.5f, 0.5f}, {-312, 0}, {200, 200});
        panel->addComponent<UiImage>();
        engine.frame(1.0 / 60.0);
    }

    // The mesh and the collider get the same size, so what the casts hit agrees with the shape
    // that would be drawn.
    void box(Scene& scene, const char* name, glm::vec3 at, glm::vec3 size) {
        SceneObject* o = scene.createObject(name);
        o->transform().setPosition(at);
        o->addComponent<MeshRenderer>()->size = size;
        o->addComponent<BoxCollider>()->setSize(size);
    }

    json seen(const char* path) { return driver.handle({{"cmd", "seen"}, {"path", path}}); }

    Engine engine;
    // What "seen" looks through: the world's casts and the widgets; the camera sums, nothing drawn.
    InstalledSystems systems = installSystems(engine, {.facilities = Facility::Widgets | Facility::Physics});
    // Bound to the installed systems when the fixture is built, so `systems` must stay declared
    // before these references.
    PhysicsSystem& physics = *systems.physics;
    UiSystem& ui = *systems.ui;
    automation::LogBuffer log;
    automation::Driver driver{engine, log, {.frameTime = 1.0 / 60.0, .afterFrame = {}, .startFailure = ""}};
};

TEST_F(SeenRequestTest, SaysWhatTheCameraShowsOfEachBox) {
    json inView = seen("InView");
    ASSERT_EQ(inView["ok"], true) << inView.dump();
    EXPECT_EQ(inView["onScreen"], true);
    EXPECT_EQ(inView["unhidden"], 1.0);
    EXPECT_EQ(inView["coveredBy"], json::array());
    EXPECT_EQ(inView["camera"], "Eye");
    EXPECT_NEAR(inView["distance"].get<double>(), 10.0, 0.01);
    // A one-metre box ten metres ahead, at the middle of a 1280×720 window with a 60° lens.
    const json& r = inView["screenRect"];
    EXPECT_NEAR(r["x"].get<double>() + r["width"].get<double>() / 2, 640.0, 1.0);
    EXPECT_NEAR(r["y"].get<double>() + r["height"].get<double>() / 2, 360.0, 1.0);
    // The near face, at 9.5 m, sets the height: 720 / (2 × 9.5 × tan 30°) ≈ 65.6 pixels. At the
    // box's middle it would be only about 62.
    EXPECT_NEAR(r["height"].get<double>(), 66.0, 6.0);

    json hidden = seen("BehindWall");
    EXPECT_EQ(hidden["onScreen"], true) << "on screen, but the wall stands in the way";
    EXPECT_EQ(hidden["unhidden"], 0.0);

    json behind = seen("BehindCamera");
    EXPECT_EQ(behind["onScreen"], false);
    EXPECT_EQ(behind["inFront"], false);
    // There is no rectangle at all for something behind the camera, so callers must check for the
    // field before reading it.
    EXPECT_FALSE(behind.contains("screenRect"));

    json covered = seen("UnderWidget");
    EXPECT_EQ(covered["onScreen"], true);
    EXPECT_EQ(covered["unhidden"], 1.0) << "a widget hides nothing of the world itself";
    // The covering widget is named by its path, so a caller can go on to look it up.
    EXPECT_EQ(covered["coveredBy"], json::array({"HUD/Panel"}));
    EXPECT_EQ(covered["middleCovered"], true);
}

TEST_F(SeenRequestTest, PointsAndBadRequests) {
    // The same spot as the middle of BehindWall, given as bare coordinates instead of an object's
    // path.
    json point = driver.handle({{"cmd", "seen"}, {"point", {4, 0, 20}}});
    EXPECT_EQ(point["onScreen"], true);
    EXPECT_EQ(point["unhidden"], 0.0) << "the wall hides the point as it hides the box there";
    // InView reaches from z 9.5 to 10.5, so its own near face stands between the camera and this
    // point.
    EXPECT_EQ(driver.handle({{"cmd", "seen"}, {"point", {0, 0, 10.2}}})["unhidden"], 0.0) << "inside a box";
    // Above the box, whose top is at y 0.5: the line of sight is already at 1.9 where the box
    // begins, and it passes freely.
    EXPECT_EQ(driver.handle({{"cmd", "seen"}, {"point", {0, 2, 10}}})["unhidden"], 1.0);

    engine.scenes().find("InView")->setActive(false);
    EXPECT_EQ(seen("InView")["onScreen"], false) << "an inactive object is not drawn";
    // Refused are a request with neither path nor point, a point of two numbers, an unknown path,
    // and path and point together, which would leave the target ambiguous.
    for (json bad :
         {json{{"cmd", "seen"}}, json{{"cmd", "seen"}, {"point", {1, 2}}}, json{{"cmd", "seen"}, {"path", "Nowhere"}},
          json{{"cmd", "seen"}, {"path", "InView"}, {"point", {0, 0, 1}}}}) {
        json reply = driver.handle(bad);
        EXPECT_EQ(reply["ok"], false) << bad.dump();
        EXPECT_FALSE(reply.value("error", std::string()).empty());
    }
    // The same kind of point request worked above, so the error here comes from the switched-off
    // camera alone.
    engine.scenes().find("Eye")->setActive(false);
    EXPECT_EQ(driver.handle({{"cmd", "seen"}, {"point", {0, 0, 10}}})["error"], "no camera is drawing the world");
}

}  // namespace
