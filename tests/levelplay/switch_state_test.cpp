// The control-mode switcher's table: the companions it leaves alone, the character taken from the
// record from level 12 on, the motorbike's four objects; and the cut-scene character's stop.
#include "level_play_fixture.h"

#include "levelplay/cut_scene_enemy_trigger_handler.h"
#include "state/kel_session_manager.h"

namespace {

TEST_F(LevelPlayFixture, SwitchingTheCharacterLeavesTheLastCompanionAlone) {
    walker("Player1");
    // With three entries, companions 0 and 1 are hidden and 2 stays. With one entry the only
    // companion is also the last, so none is hidden.
    for (int entries : {3, 1}) {
        SCOPED_TRACE(entries);
        std::vector<SceneObject*> companions;
        switcher->currentCharacters.clear();
        for (int i = 0; i < entries; ++i) {
            companions.push_back(object("Companion" + std::to_string(i), {0, 0, 0}));
            switcher->currentCharacters.emplace_back(companions.back());
        }
        switcher->disable(SwitchState::type::character);
        EXPECT_FALSE(character->activeSelf());
        for (int i = 0; i < entries; ++i) EXPECT_EQ(companions[std::size_t(i)]->activeSelf(), i == entries - 1) << i;
        // Showing the character again also resets it for the second pass, whose first check needs
        // it to go from shown to hidden.
        switcher->enable(SwitchState::type::character);
        EXPECT_TRUE(character->activeSelf());
    }
}

TEST_F(LevelPlayFixture, FromLevelTwelveOnTheCharacterComesFromTheRecord) {
    // The selected level counts from zero, so 10 is level eleven, the last to keep the scene's own
    // character, and 11 is level twelve, the first to use the record.
    for (int level : {10, 11}) {
        SCOPED_TRACE(level);
        KelSessionManager::_selectedLvl = level;
        SceneObject* levels = object("Levels" + std::to_string(level), {0, 0, 0});
        // Twelve levels are needed for child 11 to exist. Each gets its own character, so reading
        // the wrong record would give a different object.
        for (int i = 0; i < 12; ++i) {
            SceneObject* levelObject = inactive("Level" + std::to_string(i), levels);
            levelObject->addComponent<RovLevelParameters>()->_character =
                object("Character" + std::to_string(i), {0, 0, 0});
        }
        SceneObject* sceneCharacter = object("SceneCharacter", {0, 0, 0});
        // Built inactive so that the level list and the scene's character are set before
        // activation, which is when the switcher picks the character.
        SceneObject* o = inactive("Switcher" + std::to_string(level));
        auto* s = o->addComponent<SwitchState>();
        s->all_levels = levels;
        s->pCharacter = sceneCharacter;
        o->setActive(true);
        SceneObject* expected =
            level >= 11 ? levels->child(11)->getComponent<RovLevelParameters>()->_character.get() : sceneCharacter;
        EXPECT_EQ(s->pCharacter.get(), expected);
    }
    // The selection is static and outlives the test; left at 11 it would change which character
    // later tests get.
    KelSessionManager::_selectedLvl = 0;
}

TEST_F(LevelPlayFixture, TheMotorbikeModeSwitchesItsFourObjects) {
    car("Bike");
    switcher->bike = vehicle;
    switcher->bikeCanvas = object("BikeCanvas", {0, 0, 0});
    switcher->bikeCamera = object("BikeCamera", {0, 0, 0});
    // The driver is the fourth object of this mode. It is shown first so that disabling has
    // something to hide.
    driver->setActive(true);
    switcher->disable(SwitchState::type::bike);
    for (SceneObject* o : {vehicle, switcher->bikeCanvas.get(), switcher->bikeCamera.get(), driver})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    switcher->enable(SwitchState::type::bike);
    for (SceneObject* o : {vehicle, switcher->bikeCanvas.get(), switcher->bikeCamera.get(), driver})
        EXPECT_TRUE(o->activeSelf()) << o->name();
    switcher->enable(SwitchState::type(7));  // no such mode: nothing happens
    EXPECT_TRUE(vehicle->activeSelf());
}

// A cut-scene character walking to its mark stops there, even when its controller lacks the
// state it is to play.
TEST_F(LevelPlayFixture, TheCutSceneCharacterStopsAtItsMark) {
    // Raised by 8 before each use, so the actors stand at x = 0 and x = 8.
    float x = -8.0f;
    for (const char* state : {"talking", "no-such-state"}) {
        SCOPED_TRACE(state);
        x += 8.0f;  // side by side, each with its own mark
        SceneObject* actor = inactive(std::string("Actor-") + state);
        actor->transform().setPosition({x, 0, -8});
        auto* agent = actor->addComponent<platform::NavAgent>();
        agent->speed = 2.0f;
        auto* animator = actor->addComponent<platform::Animator>();
        auto* body = actor->addComponent<platform::Rigidbody>();
        body->isKinematic = true;
        actor->addComponent<platform::CapsuleCollider>()->setCentre({0, 1, 0});
        actor->addComponent<CutSceneEnemyTriggerHandler>()->_animation = state;
        actor->setActive(true);
        volume(std::string("Mark-") + state, "PlayAnimation", {x, 0, 0});
        begin();
        // The goal lies 16 m from the start, with the mark halfway at z = 0. At 2 m/s the 8 s
        // below would be enough to reach z = 8, so an actor still short of z = 2 was stopped by
        // the mark.
        agent->setDestination({x, 0, 8});
        seconds(8.0);
        EXPECT_EQ(agent->speed, 0.0f);
        EXPECT_LT(at(actor).z, 2.0f) << "stopped at the mark";
        // Only the state the controller has can be checked by name; for the missing one, stopping
        // is all that is required.
        if (std::string(state) == "talking") EXPECT_EQ(animator->currentState(), "talking");
    }
}

}  // namespace
