// Ray casts, sphere casts and overlaps with layer masks and triggers; layer names; the collision
// matrix on bodies; casts following colliders that move or change shape.
#include "physics_fixture.h"

#include "platform/base/log.h"
#include "platform/io/io.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, LayerNamesAndMasks) {
    EXPECT_EQ(layerMask({"Default", "Water"}), (1 << 0) | (1 << 4));
    EXPECT_EQ(layerFromName("Ignore Raycast"), 2);
    EXPECT_EQ(layerName(5), "UI");
    EXPECT_FALSE(maskHasLayer(kDefaultCastLayers, kIgnoreRaycastLayer));
    EXPECT_TRUE(maskHasLayer(kDefaultCastLayers, 31));
    setLayerName(9, "Cars");
    LogCapture log;
    EXPECT_EQ(layerMask({"Cars", "Nowhere"}), 1 << 9);
    EXPECT_TRUE(log.contains("no layer named 'Nowhere'"));
}

// A row of things along +Z from the origin: a trigger, an "Ignore Raycast" box, a water wall.
class CastTest : public PhysicsTest {
protected:
    void SetUp() override {
        mist = box("Mist", {0, 0, 2}, {2, 2, 0.5f}, true);
        ghost = box("Ghost", {0, 0, 4}, {2, 2, 0.5f});
        ghost->object().setLayer(kIgnoreRaycastLayer);
        wall = box("Wall", {0, 0, 6}, {2, 2, 1});
        wall->object().setLayer(kWaterLayer);
    }
    BoxCollider* mist = nullptr;
    BoxCollider* ghost = nullptr;
    BoxCollider* wall = nullptr;
};

TEST_F(CastTest, RaysKeepToTheirMaskAndTriggerChoice) {
    RaycastHit hit;
    const glm::vec3 from(0, 0, 0), ahead(0, 0, 1);
    ASSERT_TRUE(Physics::raycast(from, ahead, hit));
    EXPECT_EQ(hit.object->name(), "Mist") << "triggers count unless told otherwise";
    ASSERT_TRUE(Physics::raycast(from, ahead, hit, Physics::kUnlimited, kDefaultCastLayers, TriggerHits::Ignore));
    EXPECT_EQ(hit.object->name(), "Wall") << "the default mask skips Ignore Raycast";
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_FALSE(Physics::raycast(from, ahead, hit, 5.0f, kDefaultCastLayers, TriggerHits::Ignore)) << "too short";
    EXPECT_FALSE(Physics::raycast(from, ahead, hit, 100.0f, layerMask({"Default"}), TriggerHits::Ignore));
    ASSERT_TRUE(Physics::raycast(from, ahead, hit, 100.0f, kAllLayers, TriggerHits::Ignore));
    EXPECT_EQ(hit.object->name(), "Ghost");

    std::vector<RaycastHit> all = Physics::raycastAll(from, ahead, 100.0f, kAllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].object->name(), "Mist");
    EXPECT_EQ(all[1].object->name(), "Ghost");
    EXPECT_EQ(all[2].object->name(), "Wall");
    EXPECT_TRUE(Physics::raycastAll(from, -ahead).empty());
}

TEST_F(CastTest, SpheresAndOverlaps) {
    RaycastHit hit;
    // Beside the wall's edge: a ray passes, a sphere of radius 0.5 catches the edge at z 5.5.
    const glm::vec3 beside(1.3f, 0, 0), ahead(0, 0, 1);
    EXPECT_FALSE(Physics::raycast(beside, ahead, hit, 20.0f, kDefaultCastLayers, TriggerHits::Ignore));
    ASSERT_TRUE(Physics::sphereCast(beside, 0.5f, ahead, hit, 20.0f, kDefaultCastLayers, TriggerHits::Ignore));
    EXPECT_EQ(hit.object->name(), "Wall");
    EXPECT_NEAR(hit.distance, 5.1f, 0.05f);
    EXPECT_NEAR(hit.point.z, 5.5f, 0.05f);
    // Starting inside the mist is not hitting it.
    ASSERT_TRUE(Physics::sphereCast({0, 0, 2}, 0.3f, ahead, hit, 20.0f, kAllLayers));
    EXPECT_EQ(hit.object->name(), "Ghost");
    EXPECT_NEAR(hit.distance, 1.45f, 0.05f);

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->object().name());
        return out;
    };
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 2}, 3.0f)), (std::vector<std::string>{"Ghost", "Mist"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 2}, 3.0f, kAllLayers, TriggerHits::Ignore)),
              (std::vector<std::string>{"Ghost"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 2}, 3.0f, kDefaultCastLayers)), (std::vector<std::string>{"Mist"}));
}

TEST_F(PhysicsTest, CastsFollowCollidersThatMoveOrChangeShape) {
    BoxCollider* crate = box("Crate", {0, 0, 5}, {1, 1, 1});
    auto* pole = object("Pole", {0, 0, 10})->addComponent<CapsuleCollider>();
    pole->setRadius(0.25f);
    pole->setHeight(4.0f);  // upright
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    crate->object().transform().setPosition({3, 0, 5});  // a script moves the static crate away
    steps(1);
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->name(), "Pole");
    EXPECT_NEAR(hit.distance, 9.75f, 0.01f);
    pole->setDirection(2);  // lying along the ray now: its end cap at z 8
    steps(1);
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 0.01f);
    crate->object().setActive(false);
    EXPECT_FALSE(Physics::raycast({3, 0, 0}, {0, 0, 1}, hit, 20.0f)) << "inactive colliders are gone at once";
}

TEST_F(PhysicsTest, CollisionMatrixLetsBodiesPass) {
    floor();
    auto* ghost = box("Ghost", {0, 1, 0}, {1, 1, 1});
    body(ghost);
    ghost->object().setLayer(8);
    auto* crate = box("Crate", {3, 1, 0}, {1, 1, 1});
    body(crate);
    setLayerCollision(8, kDefaultLayer, false);
    EXPECT_FALSE(layersCollide(kDefaultLayer, 8));
    steps(50);
    EXPECT_NEAR(crate->object().transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(ghost->object().transform().position().y, -2.0f) << "fell through the floor";
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Rays against boxes turned, scaled and riding on a body, each with where it must land; a ray that
// starts inside a box does not see that box.
TEST_F(PhysicsTest, RaysMeetTurnedScaledAndCarriedBoxesOnTheirFaces) {
    BoxCollider* turned = box("Turned", {0, 0, 10}, {2, 2, 2});
    turned->object().transform().setEulerDegrees({0, 45, 0});  // an edge faces the ray
    BoxCollider* scaled = box("Scaled", {10, 0, 0}, {1, 1, 1});
    scaled->object().transform().setLocalScale({4, 1, 1});
    SceneObject* cart = object("Cart", {0, 0, -10});
    body(cart->addComponent<BoxCollider>())->isKinematic = true;
    BoxCollider* carried = box("Carried", {0, 0, -10}, {1, 1, 1});
    carried->object().setParent(cart);
    carried->object().transform().setLocalPosition({0, 3, 0});
    steps(1);
    struct Case {
        const char* name;
        glm::vec3 from, direction;
        const char* hitName;
        float distance;
        glm::vec3 normal;
    };
    const float edge = 10.0f - std::sqrt(2.0f);
    const Case cases[] = {
        {"turned box, on its edge", {0, 0, 0}, {0, 0, 1}, "Turned", edge, {}},
        {"turned box, square on a face",
         {-5, 0, 5},
         {1, 0, 1},
         "Turned",
         std::sqrt(50.0f) - 1.0f,
         glm::normalize(glm::vec3(-1, 0, -1))},
        {"scaled box, its long side", {0, 0, 0}, {1, 0, 0}, "Scaled", 8.0f, {-1, 0, 0}},
        {"scaled box, from above", {11.5f, 5, 0}, {0, -1, 0}, "Scaled", 4.5f, {0, 1, 0}},
        {"the box a body carries", {0, 8, -10}, {0, -1, 0}, "Carried", 4.5f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(c.from, c.direction, hit, 30.0f)) << c.name;
        EXPECT_EQ(hit.object->name(), c.hitName) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << c.name;
        if (glm::length(c.normal) > 0) {
            EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.0f, 1e-3f) << c.name;
        }
        const glm::vec3 along = c.from + glm::normalize(c.direction) * hit.distance;
        EXPECT_NEAR(glm::distance(hit.point, along), 0.0f, 2e-3f) << c.name;
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, edge - 0.1f)) << "short of the edge";
    EXPECT_FALSE(Physics::raycast({0, 0, 10}, {0, 0, 1}, hit, 5.0f)) << "from inside";
    EXPECT_EQ(Physics::raycastAll({-20, 0, 0}, {1, 0, 0}, 40.0f).size(), 1u) << "one hit per box, the far one";
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A static box moves with whatever moves above it: a grandparent, a new parent, or a value set
// back after a move within one frame. Rays after each step find it where it is.
TEST_F(PhysicsTest, StaticBoxesFollowMovesFromAboveAndReparenting) {
    SceneObject* street = object("Street", {0, 0, 0});
    SceneObject* block = object("Block", {0, 0, 0}, street);
    SceneObject* other = object("Other", {0, 0, 20});
    BoxCollider* wall = box("Wall", {0, 0, 10}, {1, 1, 1});
    wall->object().setParent(block);
    steps(1);
    auto hitZ = [&]() {
        RaycastHit hit;
        return Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f) ? hit.point.z : -1.0f;
    };
    ASSERT_NEAR(hitZ(), 9.5f, 1e-3f);
    (void)wall->object().transform().position();  // world values read between the moves
    street->transform().setPosition({0, 0, 5});
    steps(1);
    EXPECT_NEAR(hitZ(), 14.5f, 1e-3f) << "moved by its grandparent";
    street->transform().setPosition({0, 0, 7});
    steps(1);
    EXPECT_NEAR(hitZ(), 16.5f, 1e-3f) << "and again, with the parent's world values unread";
    wall->object().setParent(other, false);  // keeps its local place (0, 0, 10) under Other
    steps(1);
    EXPECT_NEAR(hitZ(), 29.5f, 1e-3f) << "under a new parent";
    other->transform().setPosition({0, 0, 40});
    other->transform().setPosition({0, 0, 20});  // back where it was before the step
    steps(1);
    EXPECT_NEAR(hitZ(), 29.5f, 1e-3f);
}

// Before a step the world looks only at colliders whose objects moved or whose fields changed: a
// wall put under a new parent follows that parent's moves and no longer the old one's, a field
// written by name (the driver, the inspector) counts as a change, a collider that goes away with a
// change waiting leaves nothing behind, and the trigger flag set at run time takes effect.
TEST_F(PhysicsTest, CollidersFollowNewParentsAndFieldsWrittenByName) {
    SceneObject* oldParent = object("Old", {0, 0, 0});
    SceneObject* newParent = object("New", {0, 0, 0});
    BoxCollider* wall = box("Wall", {0, 0, 10}, {1, 1, 1});
    wall->object().setParent(oldParent);
    auto hitZ = [&]() {
        RaycastHit hit;
        return Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f) ? hit.point.z : -1.0f;
    };
    steps(1);
    ASSERT_NEAR(hitZ(), 9.5f, 1e-3f);
    wall->object().setParent(newParent);
    steps(1);
    newParent->transform().setPosition({0, 0, 5});
    oldParent->transform().setPosition({0, 0, -50});
    steps(1);
    EXPECT_NEAR(hitZ(), 14.5f, 1e-3f) << "moved with its new parent only";
    std::string error;
    ASSERT_TRUE(setField(*wall, "size", nlohmann::json::array({1, 1, 3}), error)) << error;
    steps(1);
    EXPECT_NEAR(hitZ(), 13.5f, 1e-3f) << "size written by name";

    wall->setSize({1, 1, 5});
    newParent->transform().setPosition({0, 0, 8});
    wall->object().setActive(false);
    steps(1);
    EXPECT_FLOAT_EQ(hitZ(), -1.0f);
    wall->object().setActive(true);
    steps(1);
    EXPECT_NEAR(hitZ(), 15.5f, 1e-3f) << "back with the size and place it was given while away";
    wall->setTrigger(true);
    steps(1);
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kDefaultCastLayers, TriggerHits::Ignore))
        << "a trigger volume now";
}

// An onlooker's cast sees the world as the last step left it and leaves it so: a wall added
// since is not in it, and the next step still takes the wall in as it would have.
TEST_F(PhysicsTest, CastsAsSteppedNeitherSeeNorPlaceWhatCameSince) {
    box("Far", {0, 0, 10}, {4, 4, 1});
    steps(1);
    box("Near", {0, 0, 5}, {4, 4, 1});
    const glm::vec3 from(0, 0, 0), ahead(0, 0, 1);
    std::vector<RaycastHit> stepped =
        Physics::raycastAllAsStepped(from, ahead, 100.0f, kDefaultCastLayers, TriggerHits::Ignore);
    ASSERT_EQ(stepped.size(), 1u);
    EXPECT_EQ(stepped[0].object->name(), "Far");
    EXPECT_EQ(Physics::raycastAllAsStepped(from, ahead, 100.0f, kDefaultCastLayers, TriggerHits::Ignore).size(), 1u)
        << "looking twice placed nothing";
    std::vector<RaycastHit> now = Physics::raycastAll(from, ahead, 100.0f, kDefaultCastLayers, TriggerHits::Ignore);
    ASSERT_EQ(now.size(), 2u) << "an ordinary cast brings the world up to date";
    EXPECT_EQ(now[0].object->name(), "Near");
}

}  // namespace
}  // namespace physics_test
