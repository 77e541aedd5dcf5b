// press, pointer and find on widgets: the driver's hands go through the normal pointer routing.
#include <gtest/gtest.h>

#include "app/automation/driver.h"
#include "app/automation/log_buffer.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace {

using automation::json;
using namespace platform;

// One canvas in a 2560x1440 window holds all the cases need: OK up and to the right of the centre,
// Other switched off, and a Shade that a test turns on to cover the buttons. A click that really
// reaches OK raises clicks, so the tests can tell a press from a mere reply.
class AutomationWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.setWindowSize(2560, 1440);  // twice the canvas's reference resolution
        Scene& scene = engine.scenes().createEmpty("Widgets");
        SceneObject* root = scene.createObject("Canvas");
        root->addComponent<Canvas>();
        ok = makeButton(scene, root, "OK", {200, 100});
        ok->getComponent<UiButton>()->onClick.subscribe(this, [this](UiButton&) { ++clicks; });
        SceneObject* other = makeButton(scene, root, "Other", {-400, 0});
        // Created after both buttons, so it lies in front of them once active; stretched over its
        // parent, it covers OK wherever that stands.
        shade = scene.createObject("Shade", root);
        shade->addComponent<UiRect>()->stretch();
        shade->addComponent<UiImage>();
        shade->setActive(false);
        other->setActive(false);
        engine.frame(1.0 / 60.0);
    }

    SceneObject* makeButton(Scene& scene, SceneObject* parent, const char* name, glm::vec2 position) {
        SceneObject* o = scene.createObject(name, parent);
        o->addComponent<UiRect>()->place({0.5f, 0.5f}, position, {100, 50});
        o->addComponent<UiImage>();
        o->addComponent<UiButton>();
        return o;
    }

    // Member order matters: ui and driver are made from engine, and driver takes log as well, so
    // those two must be built first.
    Engine engine;
    // The driver's widget requests need the widgets only.
    UiSystem& ui = installUi(engine);
    automation::LogBuffer log;
    automation::Driver driver{engine, log, {.frameTime = 1.0 / 60.0, .afterFrame = {}, .startFailure = ""}};
    SceneObject* ok = nullptr;
    SceneObject* shade = nullptr;
    int clicks = 0;
};

TEST_F(AutomationWidgetTest, PressClicksAVisibleButtonAndSaysWhyItCannotOtherwise) {
    json reply = driver.handle({{"cmd", "press"}, {"path", "Canvas/OK"}});
    EXPECT_EQ(reply["ok"], true) << reply.dump();
    EXPECT_EQ(clicks, 1);
    // OK's centre is 640 + 200 = 840 and 360 + 100 = 460 canvas units from the bottom left.
    // Doubled that is 1680 and 920, and counted from the top 1440 - 920 = 520.
    EXPECT_EQ(reply["point"], json({1680.0, 520.0})) << "window pixels, top-left origin";

    shade->setActive(true);
    reply = driver.handle({{"cmd", "press"}, {"path", "Canvas/OK"}});
    EXPECT_EQ(reply["ok"], false);
    EXPECT_EQ(reply["reason"], "covered by Canvas/Shade");
    EXPECT_EQ(reply["error"], "not pressed: covered by Canvas/Shade");
    // Shade is still up and lies over Other too, so being hidden has to be reported ahead of being
    // covered.
    reply = driver.handle({{"cmd", "press"}, {"path", "Canvas/Other"}});
    EXPECT_NE(reply["reason"].get<std::string>().find("hidden"), std::string::npos);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AutomationWidgetTest, PointerCoordinatesAreCanvasUnitsFromTheBottomLeft) {
    json found = driver.handle({{"cmd", "find"}, {"path", "Canvas/OK"}})["object"];
    EXPECT_EQ(found["canvasCentre"], json({840.0, 460.0}));
    EXPECT_EQ(found["screenRect"], json({{"x", 1580.0}, {"y", 470.0}, {"width", 200.0}, {"height", 100.0}}));

    json down = driver.handle({{"cmd", "pointer"}, {"action", "down"}, {"x", 840}, {"y", 460}});
    EXPECT_EQ(down["window"], json({1680.0, 520.0}));
    EXPECT_EQ(down["hit"], "Canvas/OK");
    // Five units right and two up is still on the button, which spans 790..890 by 435..485, so the
    // release counts as a click.
    driver.handle({{"cmd", "pointer"}, {"action", "move"}, {"x", 845}, {"y", 462}});
    EXPECT_EQ(clicks, 0) << "nothing clicks before the release";
    driver.handle({{"cmd", "pointer"}, {"action", "up"}, {"x", 845}, {"y", 462}});
    EXPECT_EQ(clicks, 1);

    driver.handle({{"cmd", "pointer"}, {"action", "down"}, {"x", 840}, {"y", 460}});
    json away = driver.handle({{"cmd", "pointer"}, {"action", "up"}, {"x", 10}, {"y", 10}});
    EXPECT_EQ(away["hit"], nullptr);
    EXPECT_EQ(clicks, 1) << "a release off the button is no click";
}

}  // namespace
