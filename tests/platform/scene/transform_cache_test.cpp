// World values kept by transforms: after any change to an object or one of its parents, and after
// re-parenting, every world value reads as the parent chain gives it, whatever was read before.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.h"
#include "platform/scene/scene.h"

using namespace platform;

namespace {

// The world values worked out from the local ones alone, up to the root.
struct Expected {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
};
Expected fromLocals(const SceneObject& object) {
    Expected e;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const Transform& t = o->transform();
        e.matrix = t.localMatrix() * e.matrix;
        e.rotation = t.localRotation() * e.rotation;
        e.scale = t.localScale() * e.scale;
    }
    return e;
}

void expectFresh(const SceneObject& object, const std::string& when) {
    const Expected e = fromLocals(object);
    const Transform& t = object.transform();
    const glm::mat4 m = t.worldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(m[c][r], e.matrix[c][r], 1e-4f) << object.name() << " matrix, " << when;
    const glm::vec3 p = t.position();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], e.matrix[3][i], 1e-4f) << object.name() << " position, " << when;
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), glm::normalize(e.rotation))), 1.0f, 1e-5f)
        << object.name() << " rotation, " << when;
    const glm::vec3 s = t.lossyScale();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(s[i], e.scale[i], 1e-5f) << object.name() << " scale, " << when;
}

struct World {
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Cache");
    SceneObject* root = scene.createObject("Root");
    SceneObject* mid = scene.createObject("Mid", root);
    SceneObject* leaf = scene.createObject("Leaf", mid);
    SceneObject* other = scene.createObject("Other");
    World() {
        root->transform().setLocalPosition({3, 0, 1});
        root->transform().setLocalEulerDegrees({0, 30, 0});
        mid->transform().setLocalPosition({0, 2, 0});
        mid->transform().setLocalScale({2, 2, 2});
        leaf->transform().setLocalPosition({1, 0, 0});
        leaf->transform().setLocalEulerDegrees({10, 0, 0});
        other->transform().setLocalPosition({-5, 1, 0});
        other->transform().setLocalEulerDegrees({0, -90, 0});
    }
};

}  // namespace

TEST(TransformCacheTest, EveryWorldValueFollowsAnyChangeUpTheChain) {
    struct Case {
        const char* change;
        std::function<void(World&)> apply;
    };
    const Case cases[] = {
        {"root moved",
         [](World& w) {
             w.root->transform().setLocalPosition({7, 1, -2});
         }},
        {"root turned",
         [](World& w) {
             w.root->transform().rotate({0, 1, 0}, 1.0f);
         }},
        {"root scaled",
         [](World& w) {
             w.root->transform().setLocalScale({1, 3, 1});
         }},
        {"root looks at a point",
         [](World& w) {
             w.root->transform().lookAt({0, 5, 9});
         }},
        {"mid placed in the world",
         [](World& w) {
             w.mid->transform().setPosition({1, 1, 1});
         }},
        {"mid turned in the world",
         [](World& w) {
             w.mid->transform().setEulerDegrees({0, 0, 45});
         }},
        {"mid turned locally",
         [](World& w) { w.mid->transform().setLocalRotation(glm::angleAxis(0.5f, glm::vec3(1, 0, 0))); }},
        {"leaf moved to another parent", [](World& w) { w.leaf->setParent(w.other, false); }},
        {"leaf moved, keeping its pose", [](World& w) { w.leaf->setParent(w.other); }},
        {"mid made a root", [](World& w) { w.mid->setParent(nullptr, false); }},
        {"root put under a turned object", [](World& w) { w.root->setParent(w.other, false); }},
    };
    // What was read before the change: all of it, or only some (the rest never worked out).
    const std::function<void(const Transform&)> reads[] = {
        [](const Transform& t) {
            t.worldMatrix();
            t.position();
            t.rotation();
            t.lossyScale();
        },
        [](const Transform& t) { t.position(); },
        [](const Transform& t) { t.rotation(); },
        [](const Transform&) {},
    };
    for (const Case& c : cases) {
        for (std::size_t r = 0; r < std::size(reads); ++r) {
            World w;
            for (SceneObject* o : {w.root, w.mid, w.leaf, w.other}) reads[r](o->transform());
            c.apply(w);
            const std::string when = std::string(c.change) + ", reads " + std::to_string(r);
            for (SceneObject* o : {w.root, w.mid, w.leaf, w.other}) expectFresh(*o, when);
            // A second change after the first was read.
            w.root->transform().setLocalPosition(w.root->transform().localPosition() + glm::vec3(0, 0, 1));
            w.other->transform().rotate({1, 0, 0}, 0.25f);
            for (SceneObject* o : {w.root, w.mid, w.leaf, w.other}) expectFresh(*o, when + ", then moved again");
        }
    }
}

TEST(TransformCacheTest, ReadsGiveTheSameNumbersAsWorkingThemOutAgain) {
    // The kept values are the ones the chain gives, to the bit: pictures and physics see no change.
    World w;
    w.leaf->transform().position();
    w.root->transform().setLocalEulerDegrees({5, 40, 3});
    const glm::mat4 kept = w.leaf->transform().worldMatrix();
    const glm::mat4 chain =
        w.root->transform().localMatrix() * w.mid->transform().localMatrix() * w.leaf->transform().localMatrix();
    EXPECT_EQ(kept, chain);
    EXPECT_EQ(w.leaf->transform().position(),
              glm::vec3(w.mid->transform().worldMatrix() * glm::vec4(w.leaf->transform().localPosition(), 1.0f)));
}

TEST(TransformCacheTest, MatricesEqualTheFullProductsOfTranslationRotationAndScale) {
    // The matrices are written out column by column; they must equal glm's full 4x4 products, the
    // values a drawn figure's bones and everything placed on them had before.
    struct Case {
        glm::vec3 position, degrees, scale;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1.5f, -0.25f, 3}, {0, 30, 0}, {1, 1, 1}},
        {{-2, 0.9f, 0}, {12.5f, -40, 7}, {2, 0.5f, 3}},
        {{0, -1, -0.0f}, {-150, 0, 25}, {0.1f, 0.1f, 0.1f}},
    };
    auto product = [](const Transform& t) {
        return glm::scale(glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()),
                          t.localScale());
    };
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Products");
    SceneObject* parent = scene.createObject("Parent");
    SceneObject* child = scene.createObject("Child", parent);
    for (const Case& p : cases)
        for (const Case& c : cases) {
            parent->transform().setLocalPosition(p.position);
            parent->transform().setLocalEulerDegrees(p.degrees);
            parent->transform().setLocalScale(p.scale);
            child->transform().setLocalPosition(c.position);
            child->transform().setLocalEulerDegrees(c.degrees);
            child->transform().setLocalScale(c.scale);
            EXPECT_EQ(child->transform().localMatrix(), product(child->transform()));
            EXPECT_EQ(parent->transform().worldMatrix(), product(parent->transform()));
            EXPECT_EQ(child->transform().worldMatrix(), product(parent->transform()) * product(child->transform()))
                << "parent turned " << p.degrees.y << ", child turned " << c.degrees.y;
        }
}

// A watch on an object hears of every change on its chain, each changed transform once until the
// list is taken; reparenting carries the watch to the new chain, and an object destroyed while on
// the list leaves it.
TEST(TransformWatchTest, MovesOnTheWatchedChainAreListedOnceAndFollowReparenting) {
    World w;
    auto take = [] {
        std::vector<Transform*> moved;
        Transform::takeMovedWatched(moved);
        std::vector<std::string> names;
        for (Transform* t : moved) names.push_back(t->owner().name());
        return names;
    };
    take();
    w.leaf->transform().watch();
    w.root->transform().setLocalPosition({1, 2, 3});
    w.root->transform().setLocalPosition({1, 2, 4});
    w.leaf->transform().setLocalScale({2, 2, 2});
    w.other->transform().setLocalPosition({0, 0, 0});  // not on the leaf's chain
    EXPECT_EQ(take(), (std::vector<std::string>{"Root", "Leaf"}));
    EXPECT_TRUE(take().empty());

    w.leaf->setParent(w.other);
    take();
    EXPECT_FALSE(w.root->transform().watchedAtOrBelow());
    EXPECT_TRUE(w.other->transform().watchedAtOrBelow());
    w.mid->transform().setLocalPosition({0, 0, 0});  // the leaf's old parent
    w.other->transform().setLocalPosition({1, 1, 1});
    EXPECT_EQ(take(), (std::vector<std::string>{"Other"}));

    w.leaf->transform().setLocalPosition({0, 1, 0});
    w.leaf->destroy();
    w.engine.frame(1.0 / 60.0);
    for (const std::string& name : take()) EXPECT_NE(name, "Leaf");
}
