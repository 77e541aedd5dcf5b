// The player's options on the settings screens, pressed as a player does: the volume sliders
// reaching the mixer beside the switches, and the text size, calm camera, field of view and
// colour-vision palette.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "state/mark_colours.h"
#include "state/player_options.h"
#include "support/frame_time.h"
#include "support/frames.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"
#include "support/widgets.h"

namespace {

// Every test starts on the settings screen, reached from the main menu in SetUp. Options are
// changed through their widgets, then checked in three places: the label, the stored value and the
// system that uses it.
class PlayerOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setUpHeadlessGame(engine, temp);
        ui = engine.system<platform::UiSystem>();
        ASSERT_TRUE(engine.scenes().loadNow("Menus"));
        frames(2);
        press("MenusUI/MainMenuScreen/Settings");
    }
    // Camera comfort and the mark palette are static and outlive the engine, so they are put back
    // to their defaults for the tests that follow.
    void TearDown() override {
        platform::Camera::setComfort({});
        MarkColours::use(MarkColours::Palette::Off);
        platform::settings().close();
    }
    void frames(int n) { runFrames(engine, n); }
    platform::SceneObject& find(const std::string& path) { return findObject(engine, path); }
    void press(const std::string& path) {
        platform::UiPressReport report = ui->pressWidget(find(path));
        ASSERT_TRUE(report.pressed) << path << ": " << report.reason;
        frames(1);
    }
    // A tap `along` the way across a slider, where the player's finger lands.
    void tapSlider(const std::string& path, float along) {
        // A slider is tapped at a point on the screen, not pressed as a widget, because its value
        // depends on where the finger lands. An along of 0.3 gives x + 0.3 * width at half the
        // height; 0 is the left edge and 1 the right.
        const platform::PixelRect r = find(path).getComponent<platform::UiRect>()->screenBounds();
        ui->tap({r.x + along * r.width, r.y + r.height * 0.5f});
        frames(1);
    }
    std::string text(const std::string& path) { return find(path).getComponent<platform::UiText>()->text; }
    // Music and effects play on separate sources, so each volume can be checked without the other.
    // The object is looked up anew on each call.
    platform::AudioSource& music() { return *find("SoundManager/Music").getComponent<platform::AudioSource>(); }
    platform::AudioSource& effects() { return *find("SoundManager").getComponent<platform::AudioSource>(); }

    TempFolder temp;
    platform::Engine engine;
    platform::UiSystem* ui = nullptr;
};

TEST_F(PlayerOptionsTest, VolumeSlidersReachTheMixerAndTheSwitchesStillMeanSilence) {
    const std::string musicSlider = "MenusUI/SettingsScreen/Panel/MusicVolume";
    ASSERT_TRUE(music().isPlaying());
    EXPECT_EQ(text(musicSlider + "/Label"), "Music 100%");
    // The mixer volume is the source's own volume times the slider: equal at 100%, and at 30% a
    // source of volume 0.5 would be mixed at 0.15. The checks compare with the source's volume, so
    // they hold whatever it is set to.
    EXPECT_NEAR(music().mixerVolume(), music().volume, 1e-4);

    tapSlider(musicSlider, 0.3f);
    EXPECT_EQ(text(musicSlider + "/Label"), "Music 30%");
    EXPECT_NEAR(music().mixerVolume(), music().volume * 0.3f, 1e-3) << "the playing music turns down at once";
    EXPECT_EQ(platform::settings().getInt(PlayerOptions::kMusicVolume), 30);

    // Switch and slider are separate: silence comes from stopping the music, not from moving the
    // slider to 0, so switching on returns to 30%.
    press("MenusUI/SettingsScreen/Panel/MusicToggle");
    EXPECT_FALSE(music().isPlaying()) << "the switch off is silence";
    EXPECT_EQ(text(musicSlider + "/Label"), "Music 30%") << "and the slider keeps its value";
    press("MenusUI/SettingsScreen/Panel/MusicToggle");
    ASSERT_TRUE(music().isPlaying());
    EXPECT_NEAR(music().mixerVolume(), music().volume * 0.3f, 1e-3) << "on again at the slider's level";

    tapSlider("MenusUI/SettingsScreen/Panel/SoundVolume", 0.5f);
    EXPECT_EQ(text("MenusUI/SettingsScreen/Panel/SoundVolume/Label"), "Effects 50%");
    press("MenusUI/SettingsScreen/Panel/SoundToggle");  // off: its own click is silent
    // An earlier click may still be sounding. Stopping it means that the source can be playing
    // below only because of the click that switches sound on.
    effects().stop();
    press("MenusUI/SettingsScreen/Panel/SoundToggle");  // on: its click is heard, at half
    ASSERT_TRUE(effects().isPlaying());
    EXPECT_NEAR(effects().mixerVolume(), effects().volume * 0.5f, 1e-3);
    // Moving the effects slider to 50% must leave the music at its 30%.
    EXPECT_NEAR(music().mixerVolume(), music().volume * 0.3f, 1e-3) << "each slider its own sounds";
    EXPECT_EQ(platform::settings().getInt("kKEYISSOUNDMUTE"), 0) << "the switches' keys as they were";
}

TEST_F(PlayerOptionsTest, TextSizeCalmCameraAndFieldOfViewFromTheOptionsScreen) {
    press("MenusUI/SettingsScreen/Options");
    const std::string textButton = "MenusUI/OptionsScreen/Panel/TextSize";
    EXPECT_EQ(text(textButton + "/Label"), "Text size 100%");
    // There are three sizes in the round: two presses reach 150%, and the third returns to 100%.
    press(textButton);
    press(textButton);
    EXPECT_EQ(text(textButton + "/Label"), "Text size 150%");
    // The percentage is divided by 100 for the interface: 150 becomes a scale of 1.5.
    EXPECT_FLOAT_EQ(ui->textScale(), 1.5f);
    press(textButton);
    EXPECT_EQ(text(textButton + "/Label"), "Text size 100%") << "the sizes go round";

    press("MenusUI/OptionsScreen/Panel/CalmCamera");
    EXPECT_EQ(text("MenusUI/OptionsScreen/Panel/CalmCamera/Label"), "Calm camera: on");
    EXPECT_TRUE(platform::Camera::comfort().calm);

    // The right end of the slider is 90 degrees. The camera gets this as a factor against 60: 90 /
    // 60 = 1.5.
    tapSlider("MenusUI/OptionsScreen/Panel/FieldOfView", 1.0f);
    EXPECT_EQ(text("MenusUI/OptionsScreen/Panel/FieldOfView/Label"), "Field of view 90");
    EXPECT_FLOAT_EQ(platform::Camera::comfort().fieldOfViewScale, 1.5f);
    platform::Camera* camera = find("MainCamera").getComponent<platform::Camera>();
    // The factor is applied in the lens and the camera's own fieldOfView stays as it was, so
    // cameras with other angles widen in proportion.
    EXPECT_FLOAT_EQ(camera->lens().fieldOfViewDegrees, camera->fieldOfView * 1.5f);
}

TEST_F(PlayerOptionsTest, ColourVisionGoesRoundItsPalettesFromTheOptionsScreen) {
    press("MenusUI/SettingsScreen/Options");
    const std::string button = "MenusUI/OptionsScreen/Panel/ColourVision";
    EXPECT_EQ(text(button + "/Label"), "Colour vision: Off");
    // Rows stand in the order the presses reach them, one press per row. The fourth press closes
    // the round at Off, stored as 0.
    const struct {
        const char* label;
        MarkColours::Palette palette;
        int stored;
    } rounds[] = {{"Colour vision: Protanopia", MarkColours::Palette::Protanopia, 1},
                  {"Colour vision: Deuteranopia", MarkColours::Palette::Deuteranopia, 2},
                  {"Colour vision: Tritanopia", MarkColours::Palette::Tritanopia, 3},
                  {"Colour vision: Off", MarkColours::Palette::Off, 0}};
    for (const auto& round : rounds) {
        press(button);
        EXPECT_EQ(text(button + "/Label"), round.label);
        EXPECT_EQ(MarkColours::palette(), round.palette) << round.label;
        // The default of -1 matters for the last row: a missing key would otherwise look like a
        // stored 0.
        EXPECT_EQ(platform::settings().getInt(PlayerOptions::kColourVision, -1), round.stored) << round.label;
    }
}

// What a player chose last time is in force from the first frame of the next run.
TEST(PlayerOptionsAtStart, StoredOptionsApplyWhenTheGameStarts) {
    TempFolder temp;
    platform::settings().open(temp.file("settings.db"));
    // None of these values is the one the game has without a stored choice, so each check below
    // fails if its option is not applied.
    PlayerOptions::setMusicVolume(30);
    PlayerOptions::setSoundVolume(70);
    PlayerOptions::setTextSize(125);
    PlayerOptions::setCalmCamera(true);
    PlayerOptions::setFieldOfView(75);
    PlayerOptions::setColourVision(MarkColours::Palette::Tritanopia);
    platform::settings().close();
    // The static camera and palette state is put back to its defaults, so that what the checks
    // find can come only from the start of the game reading the store.
    platform::Camera::setComfort({});
    MarkColours::use(MarkColours::Palette::Off);

    platform::Engine engine;
    setUpHeadlessGame(engine, temp);
    platform::AudioSystem* audio = engine.system<platform::AudioSystem>();
    // Stored percentages reach the mixer as fractions, 30 as 0.3. The effects slider drives the
    // channel named "main".
    EXPECT_FLOAT_EQ(audio->channelVolume("music"), 0.3f);
    EXPECT_FLOAT_EQ(audio->channelVolume("main"), 0.7f);
    EXPECT_FLOAT_EQ(engine.system<platform::UiSystem>()->textScale(), 1.25f);
    EXPECT_TRUE(platform::Camera::comfort().calm);
    // 75 degrees against the base of 60 gives 1.25.
    EXPECT_FLOAT_EQ(platform::Camera::comfort().fieldOfViewScale, 1.25f);
    EXPECT_EQ(MarkColours::palette(), MarkColours::Palette::Tritanopia);
    // This test has no fixture to clean up after it, so it resets the shared state itself.
    platform::Camera::setComfort({});
    MarkColours::use(MarkColours::Palette::Off);
    platform::settings().close();
}

// A stored palette the game does not know (a later version's, a hand edit) is off, said once.
TEST(PlayerOptionsAtStart, AnUnknownStoredPaletteIsOffWithALogLine) {
    // Known palettes are stored as 0 to 3, so 4 and -1 are the nearest values outside on either
    // side.
    for (int bad : {4, -1}) {
        TempFolder temp;
        platform::settings().open(temp.file("settings.db"));
        platform::settings().setInt(PlayerOptions::kColourVision, bad);
        // Starting from another palette shows that Off was really set by apply() and was not
        // simply there before.
        MarkColours::use(MarkColours::Palette::Protanopia);
        platform::LogCapture log;
        // Applied twice on purpose: the bad value must be reported the first time and not repeated
        // the second.
        PlayerOptions::apply();
        PlayerOptions::apply();
        EXPECT_EQ(MarkColours::palette(), MarkColours::Palette::Off) << bad;
        int said = 0;
        // Each line adds 1 only if it is an error and names the option, so other messages do not
        // disturb the count.
        for (const auto& line : log.lines())
            said += line.level == platform::LogLevel::Error && line.text.find("optColourVision") != std::string::npos;
        EXPECT_EQ(said, 1) << bad;
        platform::settings().close();
    }
}

}  // namespace
