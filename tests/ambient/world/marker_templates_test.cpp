// The marker templates a level hangs on the world's named places: a shop stop's item can be seen
// and tapped from where the walking camera follows, its volume stands where the character stops,
// and a parking bay's trigger lies on a free bay.
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/game_setup.h"
#include "platform/engine/engine.h"
#include "platform/io/io.h"
#include "platform/physics/physics.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

using platform::SceneObject;

namespace {

const char* kStops[] = {"Grocery", "Fruit", "Bakery", "Drinks", "Household", "Clothes", "Toys", "Electronics"};

class MarkerTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { setUpHeadlessGameWithDataFolder(engine, temp); }
    // The world with a shop stop on every named stop, and a parking bay on each named bay.
    bool loadFixture() {
        std::string objects = R"({"template": "world", "id": "world"})";
        for (const char* stop : kStops)
            objects += std::string(R"(, {"template": "shop_stop", "id": "stop)") + stop + R"(", "name": "Stop)" + stop +
                       R"(", "active": true})";
        for (const char* bay : {"Bay3", "Bay4", "Bay10", "Bay12"})
            objects +=
                std::string(R"(, {"template": "parking_bay", "id": ")") + bay + R"(", "name": ")" + bay + R"("})";
        const std::string text = R"({"objects": [)" + objects + "]}";
        engine.scenes().setBuilder([text](std::string_view, platform::Scene& scene) {
            return platform::buildSceneFromText(text, "marker fixture", scene,
                                                platform::templatesInFolder(assetsFolder() + "/templates"));
        });
        if (!engine.scenes().loadNow("Markers")) return false;
        // Hang each marker on its place, as a level file does with the place's coordinates.
        for (const char* stop : kStops)
            moveTo(std::string("Stop") + stop, std::string("World/Places/ShopStops/") + stop);
        for (const char* bay : {"Bay3", "Bay4", "Bay10", "Bay12"})
            moveTo(bay, std::string("World/Places/ParkingBays/") + bay);
        engine.frame(1.0 / 60.0);
        return true;
    }
    void moveTo(const std::string& marker, const std::string& place) {
        SceneObject* m = engine.scenes().find(marker);
        SceneObject* p = engine.scenes().find(place);
        ASSERT_TRUE(m && p) << marker << " on " << place;
        m->transform().setPosition(p->transform().position());
        m->transform().setRotation(p->transform().rotation());
    }

    TempFolder temp;
    platform::Engine engine;
};

TEST_F(MarkerTemplatesTest, ShopItemsAreInSightOfTheWalkingCameraAndTheirVolumesWhereTheCharacterStops) {
    ASSERT_TRUE(loadFixture());
    for (const char* name : kStops) {
        SCOPED_TRACE(name);
        SceneObject* stop = engine.scenes().find(std::string("Stop") + name);
        ASSERT_GE(stop->childCount(), 2);
        SceneObject* item = stop->child(0);
        EXPECT_EQ(item->tag(), "ShopItem");
        EXPECT_FALSE(stop->child(1)->activeSelf()) << "the highlight waits for the character";

        // The walking camera stands 10 m behind (-z) and 5 m above the character at the stop.
        const glm::vec3 at = stop->transform().position();
        const glm::vec3 eye = at + glm::vec3(0, 5, -10), target = item->transform().position();
        platform::RaycastHit hit;
        ASSERT_TRUE(platform::Physics::raycast(eye, target - eye, hit));
        EXPECT_EQ(hit.object, item) << "the first thing in the way is "
                                    << (hit.object ? hit.object->path() : "nothing");

        // Standing on the stop is standing in its volume.
        bool inVolume = false;
        for (platform::Collider* c : platform::Physics::overlapSphere(at + glm::vec3(0, 0.9f, 0), 0.3f))
            inVolume = inVolume || c->object().compareTag("ShopPoint");
        EXPECT_TRUE(inVolume);
    }
}

TEST_F(MarkerTemplatesTest, ParkingBayTriggersLieOnOpenAsphalt) {
    ASSERT_TRUE(loadFixture());
    for (const char* name : {"Bay3", "Bay4", "Bay10", "Bay12"}) {
        SCOPED_TRACE(name);
        const glm::vec3 at = engine.scenes().find(name)->transform().position();
        int parking = 0, solid = 0;
        for (platform::Collider* c : platform::Physics::overlapSphere(at + glm::vec3(0, 1.2f, 0), 1.0f)) {
            if (c->object().compareTag("Parking")) ++parking;
            else if (!c->isTrigger()) ++solid;
        }
        EXPECT_EQ(parking, 1);
        EXPECT_EQ(solid, 0) << "a parked car or a wall in the bay";
    }
}

}  // namespace
