// Sound of the world, heard through the game's audio system (headless, its play log): the
// Sandbox's car and walking character, and the two ambience loops with a camera moving between
// the mall and the street. Every one of them follows the sound switch and the pause.
#include <gtest/gtest.h>

#include "ambient/sound/ambience_sound.h"
#include "ambient/sound/footstep_sounds.h"
#include "ambient/sound/vehicle_sounds.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/store/store.h"
#include "state/kel_constants.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

using platform::PlayRecord;

namespace {

class WorldSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are opened on a file in the temporary folder before the game is set up, so
        // the sound switch starts from a fresh store.
        platform::settings().open(temp.file("settings.db"));
        setUpHeadlessGameWithDataFolder(engine, temp);
        // Both pointers belong to the engine and can only be fetched once the game is set up.
        audio = engine.system<platform::AudioSystem>();
        input = engine.system<platform::InputSystem>();
    }
    // Closed here because the members, and with them the folder holding the file, are destroyed
    // only after TearDown.
    void TearDown() override { platform::settings().close(); }
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one.
        for (int i = 0; i < int(s * 60.0 + 0.5); ++i) engine.frame(1.0 / 60.0);
    }
    bool playing(const char* clip) const {
        // Only the latest play of the clip is looked at; a clip that was never played has no
        // record and counts as silent.
        const PlayRecord* r = audio->playLog().last(clip);
        return r && r->end == PlayRecord::End::Playing;
    }
    int heard(const char* clip) const { return audio->playLog().count(clip); }
    // The stored value is a mute flag, the reverse of the argument: sound on writes 0.
    static void soundSwitch(bool on) { platform::settings().setInt(KelConstants::kKEYISSOUNDMUTE, on ? 0 : 1); }

    TempFolder temp;
    platform::Engine engine;
    platform::AudioSystem* audio = nullptr;
    platform::InputSystem* input = nullptr;
};

TEST_F(WorldSoundTest, CarEngineRisesWithSpeedHornOnHTyresOnAHardStop) {
    ASSERT_TRUE(engine.scenes().loadNow("Sandbox"));
    platform::SceneObject* car = engine.scenes().find("Car");
    ASSERT_NE(car, nullptr);
    auto* controller = car->getComponent<platform::CarController>();
    auto* sounds = car->getComponentInChildren<VehicleSounds>();
    ASSERT_TRUE(controller && sounds && sounds->engine);

    seconds(1.0);
    EXPECT_FALSE(playing("engine_car")) << "nobody drives the car yet";
    controller->canControl = true;  // the player got in
    seconds(0.5);
    ASSERT_TRUE(playing("engine_car"));
    // The idle pitch is measured rather than assumed, and the later checks for rising and falling
    // back compare with it.
    const float idle = sounds->engine->pitch;
    EXPECT_NEAR(idle, sounds->idlePitch, 0.1f);

    controller->setThrottle(1.0f);
    seconds(1.5);
    EXPECT_GT(sounds->engine->pitch, idle + 0.4f);
    EXPECT_GT(sounds->engine->volume, sounds->idleVolume);
    EXPECT_EQ(heard("tyre_screech"), 0) << "pulling away does not screech";

    controller->setThrottle(0.0f);
    controller->setBrake(1.0f);
    seconds(1.5);
    // The brake is held for 1.5 s, yet the screech is logged once: one stop makes one sound.
    EXPECT_EQ(heard("tyre_screech"), 1);
    EXPECT_NEAR(sounds->engine->pitch, idle, 0.15f) << "standing again, the engine idles";

    // A fed key stays down until it is fed as released, so the horn should last exactly as long as
    // the press.
    input->feedKey("h", true);
    seconds(0.1);
    EXPECT_TRUE(playing("horn"));
    input->feedKey("h", false);
    seconds(0.1);
    EXPECT_FALSE(playing("horn"));

    soundSwitch(false);
    seconds(0.1);
    EXPECT_FALSE(playing("engine_car"));
    input->feedKey("h", true);
    seconds(0.1);
    EXPECT_FALSE(playing("horn")) << "the horn is silent too with the sound off";
    // The key is let go before the sound returns, so that no horn is due when the switch goes back
    // on.
    input->feedKey("h", false);
    soundSwitch(true);
    seconds(0.1);
    EXPECT_TRUE(playing("engine_car"));

    // Frames go on at time scale 0, so the engine sound has to be stopped by the pause itself and
    // not by a lack of updates.
    engine.clock().setTimeScale(0);  // the pause dialog
    seconds(0.1);
    EXPECT_FALSE(playing("engine_car"));
    engine.clock().setTimeScale(1);
    seconds(0.1);
    EXPECT_TRUE(playing("engine_car"));

    controller->canControl = false;  // got out, or the level ended
    seconds(0.1);
    EXPECT_FALSE(playing("engine_car"));
}

TEST_F(WorldSoundTest, FootstepsComeWithEveryStrideWalkedAndOnlyThen) {
    ASSERT_TRUE(engine.scenes().loadNow("Sandbox"));
    platform::SceneObject* hero = engine.scenes().find("Hero");
    ASSERT_NE(hero, nullptr);
    auto* steps = hero->getComponentInChildren<FootstepSounds>();
    ASSERT_NE(steps, nullptr);
    seconds(1.0);
    EXPECT_EQ(heard("footstep"), 0) << "standing still";

    const glm::vec3 from = hero->transform().position();
    input->feedKey("w", true);
    seconds(2.0);
    input->feedKey("w", false);
    const glm::vec3 to = hero->transform().position();
    // Only the horizontal distance counts, as small changes in height are not strides.
    const float walked = glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    // If the hero failed to move, no steps over no distance would agree below, so the walk itself
    // is checked first.
    ASSERT_GT(walked, 2.0f);
    // One step is due per stride length walked; the tolerance allows for the part strides at the
    // start and end.
    EXPECT_NEAR(heard("footstep"), walked / steps->strideLength, 1.5);

    seconds(1.0);
    // The play log keeps its earlier entries, so silence shows as an unchanged count, not as 0.
    const int before = heard("footstep");
    soundSwitch(false);
    input->feedKey("w", true);
    seconds(1.0);
    input->feedKey("w", false);
    EXPECT_EQ(heard("footstep"), before);
}

TEST_F(WorldSoundTest, MallMurmurInsideStreetNoiseOutside) {
    platform::Scene& scene = engine.scenes().createEmpty("Ambience");
    platform::SceneObject* camera = scene.createObject("Camera");
    camera->setTag(std::string(platform::kMainCameraTag));
    camera->addComponent<platform::Camera>();
    // Both sources share one box and differ only in which side of it they are heard on, so
    // crossing its edge must swap them.
    auto zone = [&](const char* name, const char* clip, bool inside) {
        platform::SceneObject* o = scene.createObject(name);
        auto* source = o->addComponent<platform::AudioSource>();
        source->clip = clip;
        // The source must not start by itself; whether it plays is left to the ambience component.
        source->playOnWake = false;
        auto* ambience = o->addComponent<AmbienceSound>();
        ambience->zoneCentre = {0, 4, 100};
        // Read as full lengths around the centre, the box spans z 65 to 135: the camera's z of 20
        // lies outside and 90 inside.
        ambience->zoneSize = {60, 12, 70};
        ambience->insideZone = inside;
        return ambience;
    };
    AmbienceSound* mall = zone("Mall", "mall_ambience", true);
    AmbienceSound* street = zone("Street", "street_noise", false);

    camera->transform().setPosition({0, 4, 20});
    seconds(1.5);
    EXPECT_TRUE(playing("street_noise"));
    EXPECT_FALSE(playing("mall_ambience"));
    EXPECT_NEAR(street->currentVolume(), street->volume, 1e-4);

    camera->transform().setPosition({0, 4, 90});  // walked in through the entrance
    // Short enough to catch the fade halfway: the mall loop already plays but is still below its
    // full volume.
    seconds(0.3);
    EXPECT_TRUE(playing("mall_ambience")) << "fading in";
    EXPECT_LT(mall->currentVolume(), mall->volume);
    // 1.8 s after the crossing the fades are over: the street loop has stopped altogether and is
    // not merely at volume 0.
    seconds(1.5);
    EXPECT_FALSE(playing("street_noise"));
    EXPECT_NEAR(mall->currentVolume(), mall->volume, 1e-4);

    soundSwitch(false);
    seconds(0.1);
    EXPECT_FALSE(playing("mall_ambience"));
    // The sound goes back on and the clock stops with no frame in between, so from here only the
    // pause can keep the loop silent.
    soundSwitch(true);
    engine.clock().setTimeScale(0);
    seconds(0.1);
    EXPECT_FALSE(playing("mall_ambience"));
}

}  // namespace
