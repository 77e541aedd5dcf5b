// The 27 levels of the shipped "Gameplay" scene hold what the level-play components rely on, and
// what each objective text promises; a failure names the level and the missing piece.
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "ambient/environment_characters_behaviour_script.h"
#include "ambient/footsteps_agent.h"
#include "levelplay/cut_scene_enemy_trigger_handler.h"
#include "levelplay/kel_game_play_manager.h"
#include "levelplay/rov_car_trigger_handler.h"
#include "levelplay/rov_level_parameters.h"
#include "levelplay/rov_player_trigger_handler.h"
#include "levelplay/switch_state.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/tween.h"
#include "state/kel_constants.h"
#include "state/kel_game_economy.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

using platform::SceneObject;

namespace {

// Looks at root itself and then at its descendants, depth first. It does not ask whether an object
// is active, which matters because the level objects are inactive while these tests run. A null
// root counts as not having the tag.
bool hasTag(SceneObject* root, const std::string& tag) {
    if (!root) return false;
    if (root->compareTag(tag)) return true;
    for (int i = 0; i < root->childCount(); ++i)
        if (hasTag(root->child(i), tag)) return true;
    return false;
}

template <class T>
int countIn(SceneObject* root) {
    // Counts the objects that carry a T, root included, and not the components: two of them on one
    // object add 1. A null root gives 0.
    if (!root) return 0;
    int n = root->getComponent<T>() ? 1 : 0;
    for (int i = 0; i < root->childCount(); ++i) n += countIn<T>(root->child(i));
    return n;
}

// Returns the first match in depth-first order, a parent before its children and a lower child
// index first, or null when nothing matches.
SceneObject* firstTagged(SceneObject* root, const std::string& tag) {
    if (!root) return nullptr;
    if (root->compareTag(tag)) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (SceneObject* found = firstTagged(root->child(i), tag)) return found;
    return nullptr;
}

// The mall hall's floor (docs/world.md): the doorway in its south wall at z 65, the food court
// over z 122..135, the shops either side of the walkway over z 80..120.
bool inHall(const SceneObject* o, float fromZ = 65.0f, float toZ = 135.0f) {
    // A null object counts as outside, so callers can pass on the result of a failed lookup
    // unchecked.
    if (!o) return false;
    glm::vec3 p = o->transform().position();
    // The bounds are exclusive, so an object exactly on the doorway line at z 65 is outside.
    // Height is not looked at. Callers narrow the z range to ask for one part of the hall, such as
    // 80 to 120 for the shops.
    return p.x > -30.0f && p.x < 30.0f && p.z > fromZ && p.z < toZ;
}

bool isTrigger(SceneObject* object) {
    auto* box = object ? object->getComponent<platform::BoxCollider>() : nullptr;
    return box && box->isTrigger();
}

// A figure under `root` that walks (an agent) up to a "PlayAnimation" volume of the same cut-scene,
// where its handler stops it and plays its state.
bool walksUpToAMark(SceneObject* root, SceneObject* cutScene) {
    // root moves down the tree while cutScene stays the whole cut-scene, because the volume can
    // sit anywhere in it and need not be under the figure. The handler, the agent and the collider
    // have to be on one and the same object, and the handler has to name a state to play.
    if (!root) return false;
    auto* stop = root->getComponent<CutSceneEnemyTriggerHandler>();
    if (stop && !stop->_animation.empty() && root->getComponent<platform::NavAgent>() &&
        root->getComponent<platform::Collider>() && hasTag(cutScene, KelConstants::kTagPlayAnimation))
        return true;
    for (int i = 0; i < root->childCount(); ++i)
        if (walksUpToAMark(root->child(i), cutScene)) return true;
    return false;
}

// Loads the scene afresh for each test and looks up its single manager and switcher. A failed
// ASSERT in SetUp keeps the test body from running, so the bodies use both pointers without a
// check. No test here runs a frame, so the levels are inspected as loaded and none has been
// started.
class LevelContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        setUpHeadlessGameWithDataFolder(engine, temp);
        ASSERT_TRUE(engine.scenes().loadNow("Gameplay"));
        auto managers = engine.scenes().findComponents<KelGamePlayManager>();
        ASSERT_EQ(managers.size(), 1u);
        manager = managers.front();
        auto switchers = engine.scenes().findComponents<SwitchState>();
        ASSERT_EQ(switchers.size(), 1u);
        switcher = switchers.front();
    }

    // Expects an index inside the level list and a level object that carries a RovLevelParameters;
    // neither is checked here.
    RovLevelParameters& record(int i) {
        return *manager->_levelsParms[std::size_t(i)]->getComponent<RovLevelParameters>();
    }
    RovCarTriggerHandler* vehicleOf(int i) {
        return record(i)._vehicle ? record(i)._vehicle->getComponent<RovCarTriggerHandler>() : nullptr;
    }
    // The switcher keeps one list of companions for all levels, so a companion is matched to a
    // level by its parent. Only a direct child of the level object counts.
    bool companionIn(int i) {
        for (const auto& c : switcher->currentCharacters)
            if (c && c->parent() && c->parent() == manager->_levelsParms[std::size_t(i)].get()) return true;
        return false;
    }

    TempFolder temp;
    platform::Engine engine;
    KelGamePlayManager* manager = nullptr;
    SwitchState* switcher = nullptr;
};

// What the record, the triggers, the switcher and the shopping tap need of every level.
TEST_F(LevelContentTest, EveryLevelHoldsWhatItsMechanicsNeed) {
    ASSERT_EQ(int(manager->_levelsParms.size()), KelConstants::TOTAL_LEVELS);
    ASSERT_TRUE(switcher->all_levels);
    for (int i = 0; i < KelConstants::TOTAL_LEVELS; ++i) {
        // The trace adds the level index to the failures of this round. An ASSERT below ends the
        // whole test, so the levels after the failing one are then not looked at.
        SCOPED_TRACE("level " + std::to_string(i));
        SceneObject* level = manager->_levelsParms[std::size_t(i)].get();
        ASSERT_TRUE(level);
        // The manager and the switcher each hold a list of levels and index it by the same number,
        // so entry i has to be the same object in both.
        EXPECT_EQ(switcher->all_levels->child(i), level) << "the switcher's level list is out of order";
        EXPECT_FALSE(level->activeSelf());
        RovLevelParameters& r = record(i);

        ASSERT_TRUE(r._character) << "no character";
        EXPECT_TRUE(r._character->getComponent<RovPlayerTriggerHandler>()) << "character without trigger handler";
        EXPECT_TRUE(r._playerPos) << "no start pose for the character";
        if (r._playerHaveBags) {
            auto* handler = r._character->getComponent<RovPlayerTriggerHandler>();
            EXPECT_TRUE(handler && handler->bags) << "bags promised, none on the character";
        }

        // The main camera is disabled during the end cut-scene, so the cut-scene has to bring a
        // camera of its own. cutSceneTime also sets how long the complete dialog waits, which is
        // why it is held between 2 and 8 seconds.
        if (r._haveCutScene) {
            ASSERT_TRUE(r._cutScene) << "end cut-scene missing";
            EXPECT_GE(countIn<platform::Camera>(r._cutScene.get()), 1) << "end cut-scene without its camera";
            EXPECT_GE(countIn<platform::PositionTween>(r._cutScene.get()), 1) << "end cut-scene camera does not move";
            EXPECT_GE(countIn<platform::Animator>(r._cutScene.get()), 1) << "end cut-scene without figures";
            EXPECT_GE(r.cutSceneTime, 2);
            EXPECT_LE(r.cutSceneTime, 8);
        }
        if (r._intermediateCutScene) {
            // The volume is searched for in the whole level and not under the cut-scene object,
            // because it has to be reachable before the cut-scene is switched on.
            EXPECT_TRUE(hasTag(level, KelConstants::kTagPlayIntermediateCutScene))
                << "mid-level cut-scene without its volume";
            EXPECT_GE(countIn<platform::Camera>(r._intermediateCutScene.get()), 1)
                << "mid-level cut-scene without camera";
            RovCarTriggerHandler* car = vehicleOf(i);
            EXPECT_TRUE(car && car->vehicleType == SwitchState::type::car) << "nothing to drive on after the meeting";
        }

        if (RovCarTriggerHandler* v = vehicleOf(i)) {
            EXPECT_TRUE(v->driver) << "vehicle without driver";
            EXPECT_TRUE(v->_gameManager) << "vehicle cannot fail the level";
            EXPECT_TRUE(r._carPos) << "no start pose for the vehicle";
            // A level with a mid-level cut-scene is let off the boarding point, because there the
            // car is for driving on after the meeting. In the other levels the vehicle is boarded
            // at this point, which therefore needs its tag and a trigger volume.
            if (!r._intermediateCutScene) {
                ASSERT_TRUE(r._carPoint) << "vehicle nobody can board";
                EXPECT_EQ(r._carPoint->tag(), KelConstants::kTagCarPoint);
                EXPECT_TRUE(isTrigger(r._carPoint.get())) << "boarding point is no trigger volume";
            }
            // Counts the filled entries among the first three. The size check in the loop lets a
            // shorter list give a lower count and not an access past its end.
            int seated = 0;
            for (int k = 0; k < int(v->sittingCharactersInBuggy.size()) && k < 3; ++k)
                seated += bool(v->sittingCharactersInBuggy[k]);
            if (r._destination) EXPECT_EQ(seated, 3) << "a destination with a vehicle needs three passenger entries";
            const std::string& name = r._character->name();
            // A seven-character name that starts with "Player" ends in the character's number,
            // which picks the passenger entry: "Player3" gives '3' - '1' = 2, the third entry.
            // Names of another length are skipped.
            if (name.size() == 7 && name.rfind("Player", 0) == 0) {
                const int k = name[6] - '1';
                ASSERT_LT(k, int(v->sittingCharactersInBuggy.size())) << "no passenger for " << name;
                EXPECT_TRUE(v->sittingCharactersInBuggy[std::size_t(k)]) << "no passenger for " << name;
                // In Car1 the driver object holds an extra figure for two of the characters:
                // Player1 (k 0) needs its child 1 and Player3 (k 2) its child 0.
                if (v->object().name() == "Car1" && (k == 0 || k == 2))
                    EXPECT_TRUE(v->driver && v->driver->child(k == 0 ? 1 : 0))
                        << "Car1's driver lacks the extra figure";
            }
            if (v->vehicleType == SwitchState::type::bike)
                EXPECT_TRUE(!r._levelProps.empty() && r._levelProps[0]) << "a motorbike level needs prop 0";
            EXPECT_TRUE(r._destination) << "the vehicle has nowhere to go";
        }

        if (r._destination) {
            const std::string& tag = r._destination->tag();
            EXPECT_TRUE(tag == KelConstants::kTagDestination || tag == KelConstants::kTagParking)
                << "destination tagged " << tag;
            EXPECT_NE(r._destination->getComponent<platform::BoxCollider>(), nullptr) << "destination without volume";
        } else {
            ADD_FAILURE() << "no destination";
        }

        // The cart parts are tied together by index: shop stop k goes with cart item k. There may
        // be more items than stops but not fewer, and the held cart needs at least one child per
        // stop for the items to land on.
        if (r._cartPoint) {
            EXPECT_EQ(r._cartPoint->tag(), KelConstants::kTagCartPoint);
            EXPECT_TRUE(r._cart && r._cartInHands) << "cart or held cart missing";
            ASSERT_FALSE(r._shoppingPoints.empty()) << "cart without shop stops";
            EXPECT_GE(r._itemsInCart.size(), r._shoppingPoints.size()) << "fewer cart items than shop stops";
            if (r._cartInHands)
                EXPECT_GE(std::size_t(r._cartInHands->childCount()), r._shoppingPoints.size())
                    << "held cart lacks landing spots";
            // Asks for activeSelf() because the level object is inactive, so activeInHierarchy()
            // would be false for anything below it, whatever its own state. The highlight check
            // further down relies on the same distinction.
            EXPECT_FALSE(r._destination && r._destination->activeSelf()) << "checkout open before the shopping";
            for (std::size_t k = 0; k < r._shoppingPoints.size(); ++k) {
                SceneObject* stop = r._shoppingPoints[k].get();
                // The order of the children is a rule of the scene: child 0 is the item to tap and
                // child 1 its highlight. The count is asserted first because both are read by
                // index below.
                ASSERT_TRUE(stop && stop->childCount() >= 2) << "shop stop " << k << " lacks item or highlight";
                EXPECT_EQ(stop->child(0)->tag(), KelConstants::kTagShopItem) << "shop stop " << k;
                EXPECT_TRUE(stop->child(0)->getComponent<platform::BoxCollider>())
                    << "shop item " << k << " cannot be tapped";
                EXPECT_FALSE(stop->child(1)->activeSelf()) << "highlight " << k << " shown before the character comes";
                EXPECT_TRUE(hasTag(stop, KelConstants::kTagShopPoint)) << "shop stop " << k << " without its volume";
                // With too few cart items this yields null, so the ASSERT reports the missing item
                // and nothing is read past the end of the list.
                SceneObject* item = k < r._itemsInCart.size() ? r._itemsInCart[k].get() : nullptr;
                ASSERT_TRUE(item) << "cart item " << k;
                EXPECT_TRUE(item->getComponent<platform::PositionTween>() &&
                            item->getComponent<platform::RotationTween>())
                    << "cart item " << k << " cannot fly into the cart";
            }
        }

        // Both trails are optional, so a null one is skipped; a trail that is present has to carry
        // its agent with all references set.
        for (SceneObject* trail : {r._playerFootPrints.get(), r._vehicleFootPrints.get()}) {
            if (!trail) continue;
            auto* agent = trail->getComponent<footsteps_agent>();
            ASSERT_TRUE(agent) << trail->name() << " lays no footprints";
            EXPECT_TRUE(agent->startPos && agent->endPos && agent->binFoots && agent->footTemplate &&
                        !agent->listAgents.empty())
                << trail->name() << " is not wired";
        }
    }
}

// Each objective text asks for something; the level it belongs to offers it.
TEST_F(LevelContentTest, EveryObjectiveTextIsTrueToItsLevel) {
    using Check = std::function<bool(int)>;
    auto vehicleIs = [this](SwitchState::type t) {
        // The kind is captured by value because the returned lambda outlives this call.
        return [this, t](int i) { return vehicleOf(i) && vehicleOf(i)->vehicleType == t; };
    };
    auto toHome = [this](int i) {
        SceneObject* d = record(i)._destination.get();
        SceneObject* home = engine.scenes().find("World/Places/HomeKerb");
        // The destination has to lie less than 6 units from the kerb in a straight line; a missing
        // destination or kerb counts as not at home.
        return d && home && glm::length(d->transform().position() - home->transform().position()) < 6.0f;
    };
    auto meetingInHall = [this](int i) {
        // Without a mid-level volume firstTagged() gives null, which inHall() reads as outside, so
        // the promise counts as broken.
        return inHall(firstTagged(&record(i).object(), KelConstants::kTagPlayIntermediateCutScene));
    };
    auto inOrAtMall = [this](int i) {
        SceneObject* d = record(i)._destination.get();
        // Looser than inHall(): z 55 lies 10 units before the doorway at z 65, so a stop outside
        // the entrance counts as being at the mall too. The x position is not limited.
        return d && d->transform().position().z > 55.0f;
    };
    // One phrase to look for in an objective text, the words for the failure message, and the
    // check that a level whose text holds the phrase must pass.
    struct Promise {
        const char* words;
        const char* missing;
        Check offered;
    };
    // Phrases are matched as case-sensitive substrings, and one text can trigger several: "enter
    // into the shopping mall" also contains "shopping mall", so the destination has to pass both
    // checks. "Go In Shopping Mall" needs its own entry because its capitals differ. A phrase that
    // occurs in no text checks nothing, so rewording an objective can silently drop its check.
    const Promise promises[] = {
        {"shopping mall", "a destination at the mall", inOrAtMall},
        {"taxi", "a car to ride", vehicleIs(SwitchState::type::car)},
        {"drive", "a vehicle to drive", [this](int i) { return vehicleOf(i) != nullptr; }},
        {"shopping cart", "a cart and shop stops",
         [this](int i) { return record(i)._cartPoint && !record(i)._shoppingPoints.empty(); }},
        {"parking area", "a parking bay",
         [this](int i) { return record(i)._destination && record(i)._destination->tag() == "Parking"; }},
        {"back to your home", "a destination at home", toHome},
        {"with your friend", "a friend walking along", [this](int i) { return companionIn(i); }},
        {"with your colleague", "a colleague walking along", [this](int i) { return companionIn(i); }},
        {"Colleague", "the colleague by the taxi", [this](int i) { return companionIn(i); }},
        {"meet a person", "the meeting", [this](int i) { return bool(record(i)._intermediateCutScene); }},
        {"friend is waiting", "the friend waiting", [this](int i) { return bool(record(i)._intermediateCutScene); }},
        {"person is waiting", "the person waiting",
         [this](int i) { return hasTag(&record(i).object(), KelConstants::kTagPlayerPoint); }},
        {"get to your friend", "the get-out point",
         [this](int i) { return hasTag(&record(i).object(), KelConstants::kTagPlayerPoint); }},
        {"your stuff", "bags", [this](int i) { return record(i)._playerHaveBags; }},
        {"enter into the shopping mall", "a destination inside the hall",
         [this](int i) { return inHall(record(i)._destination.get()); }},
        {"Go In Shopping Mall", "a destination inside the hall",
         [this](int i) { return inHall(record(i)._destination.get()); }},
        {"in the shopping mall", "the meeting inside the hall", meetingInHall},
        {"in the mall", "the meeting inside the hall", meetingInHall},
        {"do some shopping", "a ride on to the shops",
         [this](int i) { return inHall(record(i)._destination.get(), 80.0f, 120.0f); }},
    };
    for (int i = 0; i < KelConstants::TOTAL_LEVELS; ++i) {
        // The texts are indexed by the same level number as the records. A broken promise is
        // reported with ADD_FAILURE, which does not stop the loops, so one run lists them all.
        const std::string& text = KelGameEconomy::ObjectiveTextsArr[std::size_t(i)];
        for (const Promise& p : promises)
            if (text.find(p.words) != std::string::npos && !p.offered(i))
                ADD_FAILURE() << "level " << i << " (\"" << text << "\") lacks " << p.missing;
    }
    // The plan's ride on the mall taxi for level index 1 ends in the food court.
    EXPECT_TRUE(inHall(record(1)._destination.get(), 122.0f, 135.0f)) << "level 1 stops short of the food court";
}

// The plan's mechanics each appear in some level, and the crowd has a walker a car can hit.
TEST_F(LevelContentTest, EveryMechanicAppearsInSomeLevel) {
    // Collects a label for each mechanic found in a level; the list after the loop then asks for
    // each label by its exact text, so a changed label has to be changed in both places.
    std::set<std::string> seen;
    for (int i = 0; i < KelConstants::TOTAL_LEVELS; ++i) {
        RovLevelParameters& r = record(i);
        RovCarTriggerHandler* v = vehicleOf(i);
        // The presence of a vehicle decides which of the two endings the level counts for, so one
        // level cannot stand for both.
        if (r._haveCutScene) seen.insert(v ? "end cut-scene after driving" : "end cut-scene after walking");
        if (v && v->vehicleType == SwitchState::type::bike) seen.insert("motorbike");
        // A car without a boarding point does not count here, which leaves out cars that are met
        // only after a mid-level cut-scene.
        if (v && v->vehicleType == SwitchState::type::car && r._carPoint) seen.insert("board a car");
        if (hasTag(&r.object(), KelConstants::kTagPlayerPoint)) seen.insert("get out and walk on");
        if (r._destination && r._destination->tag() == KelConstants::kTagParking) seen.insert("parking");
        if (r._cartPoint) seen.insert("cart and shop stops");
        if (r._playerHaveBags) seen.insert("bags");
        if (r._intermediateCutScene) seen.insert("mid-level cut-scene");
        // Either entry may be null, which walksUpToAMark() answers with false. The cut-scene is
        // passed twice, as the place to start the search and as the whole in which the volume may
        // lie.
        for (SceneObject* cut : {r._cutScene.get(), r._intermediateCutScene.get()})
            if (walksUpToAMark(cut, cut)) seen.insert("a cut-scene figure stopping at its mark");
        if (r._playerFootPrints) seen.insert("walking trail");
        if (r._vehicleFootPrints) seen.insert("driving trail");
        // The names count only in levels with a vehicle, because there the number in the name
        // picks the passenger entry.
        if (r._character && v) {
            const std::string& n = r._character->name();
            for (int k = 1; k <= 5; ++k)
                if (n == "Player" + std::to_string(k)) seen.insert(n);
        }
    }
    for (const char* m : {"end cut-scene after driving", "end cut-scene after walking", "motorbike", "board a car",
                          "get out and walk on", "parking", "cart and shop stops", "bags", "mid-level cut-scene",
                          "walking trail", "driving trail", "a cut-scene figure stopping at its mark", "Player1",
                          "Player2", "Player3", "Player4", "Player5"})
        EXPECT_TRUE(seen.count(m)) << "no level has: " << m;

    // A set keeps one entry per kind however many walkers share it, so its size is the number of
    // different kinds in the scene.
    std::set<int> kinds;
    int hittable = 0;
    for (EnvironmentCharactersBehaviourScript* w :
         engine.scenes().findComponents<EnvironmentCharactersBehaviourScript>()) {
        SceneObject& o = w->object();
        kinds.insert(int(w->currentType));
        // The tag, the agent, the animator and the collider have to meet on one object; a walker
        // that lacks one of them still adds its kind above but is not counted as hittable.
        if (o.compareTag("EnvCharacters") && o.getComponent<platform::NavAgent>() &&
            o.getComponent<platform::Animator>() && o.getComponent<platform::Collider>())
            ++hittable;
    }
    EXPECT_EQ(kinds.size(), 3u) << "crowd walkers of all three kinds";
    EXPECT_GT(hittable, 0) << "no walker a vehicle reacts to";
}

}  // namespace
