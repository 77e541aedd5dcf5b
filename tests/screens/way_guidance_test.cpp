// What the HUD does to keep the way in sight, in a small scene: a camera, a level with a walker and
// a destination, and a canvas with the pointer, the compass and the map. The pointer hides while
// the mark is in plain sight and stands clear of a widget over it, at the edge for a mark behind the
// camera, and above the beacon of a mark behind a wall; a far beacon stands lower to keep its
// chevron clear of a widget; the compass turns to the target; the map draws the route
// and can be switched off; with a shop wall in the way the arrow, the compass and the map go round
// it.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "ambient/way_beacon.h"
#include "levelplay/level_way_finder.h"
#include "levelplay/rov_level_parameters.h"
#include "levelplay/switch_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/install_systems.h"
#include "platform/nav/nav.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "screens/mini_map.h"
#include "screens/way_compass.h"
#include "screens/way_mark_pointer.h"
#include "support/temp_folder.h"
#include "support/frames.h"

namespace {

using platform::PixelRect;
using platform::SceneObject;

bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class WayGuidanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The arrow and compass are widgets over a world of casts; nothing is drawn.
        using platform::Facility;
        ui = platform::installSystems(engine, {.facilities = Facility::Widgets | Facility::Physics}).ui;
        ASSERT_TRUE(platform::settings().open(temp.file("settings.db")));
        scene.createObject("WayFinder")->addComponent<LevelWayFinder>();
        switcher = scene.createObject("Switcher")->addComponent<SwitchState>();
        SceneObject* level = scene.createObject("Level");
        auto* record = level->addComponent<RovLevelParameters>();
        walker = scene.createObject("Walker", level);
        destination = scene.createObject("Destination", level);
        destination->setTag("Destination");
        destination->transform().setPosition({0, 0, 20});
        record->_character = walker;
        record->_destination = destination;
        switcher->pCharacter = walker;

        // The camera behind the walker, looking north and a little down.
        camera = scene.createObject("Camera");
        camera->addComponent<platform::Camera>();
        camera->transform().setPosition({0, 3, -6});
        camera->transform().setEulerDegrees({10, 0, 0});

        SceneObject* hud = scene.createObject("HUD");
        hud->addComponent<platform::Canvas>()->fillWindow = true;
        button = scene.createObject("Button", hud);
        button->addComponent<platform::UiRect>()->place({0, 0}, {-500, -500}, {160, 160});
        button->addComponent<platform::UiImage>();
        pointerObject = scene.createObject("MarkPointer", hud);
        pointerObject->addComponent<platform::UiRect>()->sizeDelta = {84, 84};
        pointer = pointerObject->addComponent<WayMarkPointer>();
        scene.createObject("Arrow", pointerObject)->addComponent<platform::UiImage>()->sprite = "arrow";
        SceneObject* compassObject = scene.createObject("Compass", hud);
        compassObject->addComponent<platform::UiRect>()->place({0.5f, 1}, {200, -60}, {50, 50});
        compassObject->addComponent<platform::UiImage>()->sprite = "arrow";
        compass = compassObject->addComponent<WayCompass>();
        SceneObject* mapObject = scene.createObject("Map", hud);
        mapObject->addComponent<platform::UiRect>()->place({0, 1}, {24, -150}, {210, 210}, {0, 1});
        scene.createObject("Disc", mapObject)->addComponent<platform::UiImage>()->sprite = "circle";
        scene.createObject("Pieces", mapObject);
        SceneObject* dot = scene.createObject("Target", mapObject);
        dot->addComponent<platform::UiRect>()->sizeDelta = {24, 24};
        dot->addComponent<platform::UiImage>()->sprite = "circle";
        map = mapObject->addComponent<MiniMap>();
        step(2);
    }
    void TearDown() override { platform::settings().close(); }
    void step(int frames = 1) {
        runFrames(engine, frames);
        ui->layout();
    }
    glm::vec2 markOnScreen() {
        const glm::vec3 p = camera->getComponent<platform::Camera>()->worldToScreenPoint(destination->transform().position());
        return {p.x, p.y};
    }
    // Puts the button's centre over a window pixel.
    void coverWithButton(glm::vec2 pixel) {
        auto* rect = button->getComponent<platform::UiRect>();
        rect->anchoredPosition = rect->canvas()->screenToCanvas(pixel);
        step();
    }
    PixelRect pointerRect() { return pointerObject->getComponent<platform::UiRect>()->screenBounds(); }
    bool arrowShown() { return pointerObject->child(0)->activeInHierarchy(); }

    TempFolder temp;
    platform::Engine engine;
    platform::UiSystem* ui = nullptr;
    platform::Scene& scene = engine.scenes().createEmpty("Way");
    SwitchState* switcher = nullptr;
    SceneObject *walker = nullptr, *destination = nullptr, *camera = nullptr, *button = nullptr,
               *pointerObject = nullptr;
    WayMarkPointer* pointer = nullptr;
    WayCompass* compass = nullptr;
    MiniMap* map = nullptr;
};

}  // namespace

TEST_F(WayGuidanceTest, PointerHidesWhileTheMarkIsInPlainSight) {
    const glm::vec2 mark = markOnScreen();
    ASSERT_GT(mark.x, 0);
    ASSERT_LT(mark.y, 720);
    EXPECT_FALSE(pointer->showing());
    EXPECT_FALSE(arrowShown());
}

TEST_F(WayGuidanceTest, AMarkUnderAWidgetGetsThePointerClearOfIt) {
    const glm::vec2 mark = markOnScreen();
    coverWithButton(mark);
    step();
    ASSERT_TRUE(pointer->showing());
    EXPECT_TRUE(arrowShown());
    const PixelRect covered = button->getComponent<platform::UiRect>()->screenBounds();
    EXPECT_FALSE(overlaps(pointerRect(), covered)) << "the pointer sits on the button";
    EXPECT_NEAR(pointer->pointsAt().x, mark.x, 1.0f);
    EXPECT_NEAR(pointer->pointsAt().y, mark.y, 1.0f);

    coverWithButton({-500, -500});  // the widget goes: the mark shows itself again
    step();
    EXPECT_FALSE(pointer->showing());
}

TEST_F(WayGuidanceTest, AMarkBehindTheCameraGetsThePointerAtTheScreensEdge) {
    destination->transform().setPosition({0, 0, -40});
    step(2);
    ASSERT_TRUE(pointer->showing());
    const PixelRect r = pointerRect();
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.width, 1280);
    EXPECT_GT(r.y + r.height, 720 - 120) << "at the bottom edge, towards the mark behind";
    EXPECT_LE(r.y + r.height, 720);
}

TEST_F(WayGuidanceTest, AMarkBehindAWallGetsThePointerOverItPointingDown) {
    SceneObject* wall = scene.createObject("Wall");
    wall->transform().setPosition({0, 2, 10});
    wall->addComponent<platform::BoxCollider>()->setSize({20, 4, 1});
    step(2);
    ASSERT_TRUE(pointer->showing());
    const glm::vec2 mark = markOnScreen();
    const PixelRect r = pointerRect();
    EXPECT_NEAR(r.centre().x, mark.x, 2.0f);
    EXPECT_LT(r.centre().y, mark.y) << "lifted above the hidden mark";
    // Above the beacon's chevron too: the part of the beacon that shows over the wall stays in view.
    const glm::vec3 chevron = camera->getComponent<platform::Camera>()->worldToScreenPoint(
        destination->transform().position() + glm::vec3(0, 4.0f, 0));
    EXPECT_LT(r.y + r.height, chevron.y) << "the pointer covers the beacon it stands in for";
    EXPECT_NEAR(pointerObject->getComponent<platform::UiRect>()->rotation(), -90.0f, 1.0f) << "pointing down";
}

// A far beacon whose chevron would stand under a widget (the top strip) comes down until the
// chevron is clear of it, unless lower it would sink behind a wall; with the widget gone it rises
// back to its full height.
TEST_F(WayGuidanceTest, AFarBeaconStandsLowerToKeepItsChevronClearOfAWidget) {
    auto* beacon = scene.createObject("Beacon")->addComponent<WayBeacon>();
    step(2);
    ASSERT_EQ(beacon->target.get(), destination);
    ASSERT_FLOAT_EQ(beacon->shownHeight(), beacon->height) << "26 m off: full height";
    const platform::Camera& eye = *camera->getComponent<platform::Camera>();
    auto onScreen = [&](float up) {
        const glm::vec3 p = eye.worldToScreenPoint(destination->transform().position() + glm::vec3(0, up, 0));
        return glm::vec2(p.x, p.y);
    };
    button->getComponent<platform::UiRect>()->sizeDelta = {160, 50};  // a strip's height over the chevron
    coverWithButton(onScreen(beacon->height + 0.3f));
    step(3);
    const PixelRect covered = button->getComponent<platform::UiRect>()->screenBounds();
    EXPECT_LT(beacon->shownHeight(), beacon->height);
    EXPECT_GE(beacon->shownHeight(), beacon->lowestHeight);
    EXPECT_GT(onScreen(beacon->shownHeight() + 1.2f).y, covered.y + covered.height)
        << "the chevron, bob and all, stands below the widget";

    // A wall that only the full-height chevron shows over: lowered, it would be hidden.
    SceneObject* wall = scene.createObject("Wall");
    wall->transform().setPosition({0, 1.9f, 15});
    wall->addComponent<platform::BoxCollider>()->setSize({20, 3.8f, 0.4f});
    step(3);
    EXPECT_FLOAT_EQ(beacon->shownHeight(), beacon->height) << "sunk behind the wall";
    wall->setActive(false);

    coverWithButton({-500, -500});
    step(3);
    EXPECT_FLOAT_EQ(beacon->shownHeight(), beacon->height);
}

// A beacon whose chevron stands under a widget at every height down to its lowest (a near mark
// low on the screen, under the walk stick) rises instead until the chevron clears the widget's
// top, and comes back down once the widget is gone.
TEST_F(WayGuidanceTest, ABeaconCoveredAtEveryLowerHeightRisesClearOfTheWidget) {
    auto* beacon = scene.createObject("Beacon")->addComponent<WayBeacon>();
    step(2);
    ASSERT_FLOAT_EQ(beacon->shownHeight(), beacon->height);
    const platform::Camera& eye = *camera->getComponent<platform::Camera>();
    auto onScreen = [&](float up) {
        const glm::vec3 p = eye.worldToScreenPoint(destination->transform().position() + glm::vec3(0, up, 0));
        return glm::vec2(p.x, p.y);
    };
    auto* rect = button->getComponent<platform::UiRect>();
    const float top = onScreen(beacon->height + 1.3f).y, bottom = onScreen(beacon->lowestHeight - 0.7f).y;
    const float scale = rect->canvas()->scaleFactor();
    rect->sizeDelta = {200.0f / scale, (bottom - top) / scale};
    coverWithButton({onScreen(0).x, (top + bottom) * 0.5f});
    step(3);
    const PixelRect covered = rect->screenBounds();
    EXPECT_GT(beacon->shownHeight(), beacon->height);
    EXPECT_LE(beacon->shownHeight(), beacon->highestHeight);
    EXPECT_LT(onScreen(beacon->shownHeight() - 0.6f).y, covered.y) << "the chevron stands above the widget";

    coverWithButton({-500, -500});
    step(3);
    EXPECT_FLOAT_EQ(beacon->shownHeight(), beacon->height);
}

TEST_F(WayGuidanceTest, ClearSpotStaysOnScreenAndOffEveryWidget) {
    const glm::vec2 screen{1280, 720}, size{80, 80};
    const std::vector<PixelRect> covers = {{0, 560, 300, 160}, {1100, 0, 180, 140}};
    struct Case {
        glm::vec2 aim;
        const char* what;
    };
    const Case cases[] = {{{640, 300}, "in the open"},      {{100, 650}, "under the bottom-left widget"},
                          {{5000, 360}, "far to the right"}, {{1300, -400}, "up past the top-right widget"},
                          {{640, 1e6f}, "far below"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 spot = WayMarkPointer::clearSpot(c.aim, screen, size, 16, covers);
        const PixelRect r{spot.x - 40, spot.y - 40, 80, 80};
        EXPECT_GE(r.x, 16 - 1e-3f);
        EXPECT_GE(r.y, 16 - 1e-3f);
        EXPECT_LE(r.x + r.width, 1280 - 16 + 1e-3f);
        EXPECT_LE(r.y + r.height, 720 - 16 + 1e-3f);
        for (const PixelRect& cover : covers) EXPECT_FALSE(overlaps(r, cover));
    }
    EXPECT_EQ(WayMarkPointer::clearSpot({640, 300}, screen, size, 16, covers), glm::vec2(640, 300));
}

TEST_F(WayGuidanceTest, CompassTurnsToTheTargetAsTheCameraSeesIt) {
    struct Case {
        glm::vec3 target;
        float cameraYaw;
        float bearing;
    };
    const Case cases[] = {{{0, 0, 20}, 0, 0}, {{20, 0, 0}, 0, 90}, {{-20, 0, 0}, 0, -90}, {{20, 0, 0}, 90, 0},
                          {{0, 0, -20}, 0, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target.x << "," << c.target.z << " yaw " << c.cameraYaw);
        destination->transform().setPosition(c.target);
        camera->transform().setEulerDegrees({10, c.cameraYaw, 0});
        step(2);
        ASSERT_TRUE(compass->showing());
        EXPECT_NEAR(std::fabs(std::remainder(compass->bearing() - c.bearing, 360.0f)), 0.0f, 0.5f);
        const float turn = compass->object().getComponent<platform::UiRect>()->rotation();
        EXPECT_NEAR(std::remainder(turn - (90.0f - c.bearing), 360.0f), 0.0f, 0.5f);
    }
}

TEST_F(WayGuidanceTest, MapDrawsTheRouteToTheTargetAndGoesWhenSwitchedOff) {
    ASSERT_TRUE(map->showing());
    EXPECT_GE(map->routePiecesShown(), 1);
    SceneObject* dot = map->object().findChild("Target");
    ASSERT_TRUE(dot->activeInHierarchy());
    // Heading north, the destination 20 m ahead is straight up from the centre.
    const glm::vec2 at = dot->getComponent<platform::UiRect>()->anchoredPosition;
    EXPECT_NEAR(at.x, 0.0f, 0.5f);
    EXPECT_GT(at.y, 20.0f);

    platform::settings().setInt(MiniMap::kKeyHideMap, 1);
    step();
    EXPECT_FALSE(map->showing());
    EXPECT_FALSE(dot->activeInHierarchy());
    EXPECT_FALSE(map->object().findChild("Disc")->activeInHierarchy());
}

TEST_F(WayGuidanceTest, WithAWallInTheWayTheArrowAndTheCompassPointRoundItsEnd) {
    // A floor to walk and a wall across the way north, open only past its east end (x = 4).
    platform::installNavigation(engine, temp.file("navmesh"));
    SceneObject* floor = scene.createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 10});
    floor->addComponent<platform::BoxCollider>()->setSize({40, 1, 40});
    floor->addComponent<platform::NavMeshSource>()->size = {40, 1, 40};
    SceneObject* wall = scene.createObject("ShopWall");
    wall->transform().setPosition({-6, 1.5f, 10});
    wall->addComponent<platform::BoxCollider>()->setSize({20, 3, 0.4f});
    auto* blocks = wall->addComponent<platform::NavMeshSource>();
    blocks->size = {20, 3, 0.4f};
    blocks->walkable = false;
    auto* beacon = scene.createObject("Beacon")->addComponent<WayBeacon>();
    auto* arrow = scene.createObject("Arrow")->addComponent<WayArrow>();
    step(40);  // the way is searched again twice a second

    const glm::vec3 corner = LevelWayFinder::instance->nextCorner();
    EXPECT_GT(corner.x, 4.0f) << "the way turns at the wall's open end";
    EXPECT_NEAR(corner.z, 10.0f, 1.5f);
    ASSERT_TRUE(arrow->showing());
    ASSERT_EQ(beacon->target.get(), destination);
    const glm::vec3 along = arrow->object().transform().forward();
    const float arrowBearing = glm::degrees(std::atan2(along.x, along.z));
    const float cornerBearing = glm::degrees(std::atan2(corner.x, corner.z));
    EXPECT_NEAR(arrowBearing, cornerBearing, 3.0f) << "the arrow points at the corner, not through the wall";
    EXPECT_GT(arrowBearing, 20.0f);
    EXPECT_NEAR(compass->bearing(), cornerBearing, 3.0f) << "the compass too (the camera looks north)";
    EXPECT_GE(map->routePiecesShown(), 2) << "the map draws the way round the wall";

    // Past the wall's end the way turns to the target itself.
    walker->transform().setPosition({6, 0, 12});
    step(40);
    const glm::vec3 now = arrow->object().transform().forward();
    const glm::vec3 to = destination->transform().position() - walker->transform().position();
    EXPECT_NEAR(glm::degrees(std::atan2(now.x, now.z)), glm::degrees(std::atan2(to.x, to.z)), 3.0f);
}

TEST(MiniMapGeometry, SegmentsAreClippedToTheDiscAndTurnedHeadingUp) {
    struct Case {
        glm::vec2 a, b;
        bool inside;
        glm::vec2 wantA, wantB;
    };
    const Case cases[] = {
        {{-5, 0}, {5, 0}, true, {-5, 0}, {5, 0}},       // wholly inside
        {{-20, 0}, {20, 0}, true, {-10, 0}, {10, 0}},   // across: cut at the rim both ends
        {{0, 0}, {0, 30}, true, {0, 0}, {0, 10}},       // out of the disc at one end
        {{-20, 15}, {20, 15}, false, {}, {}},           // passes above it
    };
    for (const Case& c : cases) {
        glm::vec2 a = c.a, b = c.b;
        ASSERT_EQ(MiniMap::clipToDisc(a, b, 10.0f), c.inside);
        if (!c.inside) continue;
        EXPECT_NEAR(glm::distance(a, c.wantA), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(b, c.wantB), 0.0f, 1e-3f);
    }
    // Looking east (heading 90°), a point to the north shows on the left.
    const glm::vec2 north = MiniMap::toMap({0, 0, 10}, {0, 0, 0}, float(M_PI) / 2, 1.0f);
    EXPECT_NEAR(north.x, -10.0f, 1e-4f);
    EXPECT_NEAR(north.y, 0.0f, 1e-4f);
}
