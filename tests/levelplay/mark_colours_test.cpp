// The marks and the HUD's coloured pieces of the shipped "Gameplay" scene in each colour-vision
// palette, chosen in an earlier run: every one painted in its meaning's colour, its opacity kept,
// and with the palette off every one exactly as the scene has always drawn it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levelplay/parking_bay_outline.h"
#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/store/store.h"
#include "platform/ui/ui_image.h"
#include "screens/kel_game_play_ui_manager.h"
#include "state/kel_session_manager.h"
#include "state/mark_colours.h"
#include "state/player_options.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"
#include "support/widgets.h"

namespace {

using MarkColours::Meaning;
using MarkColours::Palette;

// What a mark shows, read off its mesh or its widget.
struct Shown {
    std::string what;
    Meaning meaning;
    glm::vec4 today;  // as the game has always drawn it
    glm::vec4 now;
};

glm::vec4 meshColour(platform::SceneObject& o) {
    auto* mesh = o.getComponent<platform::MeshRenderer>();
    return mesh ? mesh->color : glm::vec4(-1.0f);
}

// A widget the HUD shows when it is needed (the pointer, the parking meter, the driving buttons)
// is shown first, as the HUD would.
glm::vec4 imageColour(platform::SceneObject& o) {
    for (platform::SceneObject* at = &o; at; at = at->parent())
        if (!at->activeSelf()) at->setActive(true);
    auto* image = o.getComponent<platform::UiImage>();
    return image ? image->color : glm::vec4(-1.0f);
}

platform::SceneObject* childOfLevel(platform::Engine& engine, int level, const std::string& name) {
    platform::SceneObject* root = engine.scenes().find("Levels/Level" + std::to_string(level));
    return root ? root->findChild(name) : nullptr;
}

class MarkColoursInPlay : public ::testing::TestWithParam<Palette> {
protected:
    void TearDown() override {
        MarkColours::use(Palette::Off);
        platform::settings().close();
    }

    // Level 0 (a footprint trail, the beacon, the map) played for two seconds, the parking bay of
    // level 3 and a shop stop's highlight of level 2 shown as their levels show them, the stars of
    // a won level.
    std::vector<Shown> play() {
        KelSessionManager::_selectedLvl = 0;
        EXPECT_TRUE(engine.scenes().loadNow("Gameplay"));
        engine.frame(kFrame);
        KelGamePlayUIManager::instance->KelObjectiveControl_OnOKClicked();
        engine.runFor(2.0, kFrame);

        std::vector<Shown> shown;
        auto add = [&](std::string what, Meaning meaning, glm::vec4 today, glm::vec4 now) {
            shown.push_back({std::move(what), meaning, today, now});
        };
        platform::SceneObject& beacon = findObject(engine, "World/WayFinding/Beacon");
        add("beacon", Meaning::Beacon, {0.42f, 0.0f, 0.38f, 1.0f}, meshColour(beacon));
        add("beacon's column", Meaning::Beacon, {0.42f, 0.0f, 0.38f, 0.28f},
            beacon.getComponents<platform::MeshRenderer>().back()->color);
        add("ground arrow", Meaning::Way, {1.0f, 0.85f, 0.1f, 1.0f}, meshColour(findObject(engine, "World/WayFinding/Arrow")));
        add("map target", Meaning::Target, {0.95f, 0.2f, 0.25f, 1.0f}, imageColour(findObject(engine, "HUD/MainUI/MiniMap/Target")));
        add("pointer arrow", Meaning::Way, {1.0f, 0.85f, 0.1f, 1.0f}, imageColour(findObject(engine, "HUD/MainUI/MarkPointer/Arrow")));
        add("distance icon", Meaning::Way, {1.0f, 0.85f, 0.1f, 1.0f}, imageColour(findObject(engine, "HUD/MainUI/DistancePanel/Icon")));
        add("parking meter", Meaning::Good, {0.22f, 0.74f, 0.36f, 1.0f}, imageColour(findObject(engine, "HUD/MainUI/ParkingImage")));
        add("go button", Meaning::Good, {0.22f, 0.74f, 0.36f, 0.75f},
            imageColour(findObject(engine, "HUD/MainUI/Controls/DriveControls/Accelerate")));
        add("brake button", Meaning::Warning, {0.9f, 0.3f, 0.3f, 0.7f},
            imageColour(findObject(engine, "HUD/MainUI/Controls/DriveControls/Brake")));
        add("hit flash", Meaning::Warning, {0.9f, 0.05f, 0.05f, 0.0f}, imageColour(findObject(engine, "HUD/HitFlash")));
        add("map route", Meaning::Way, {1.0f, 0.85f, 0.1f, 1.0f},
            imageColour(findObject(engine, "HUD/MainUI/MiniMap/Pieces/Route")));
        platform::SceneObject* prints = childOfLevel(engine, 0, "PlayerFootPrints");
        platform::SceneObject* bin = prints ? prints->findChild("Prints") : nullptr;
        EXPECT_TRUE(bin && bin->childCount() > 0) << "the trail has put down footprints";
        if (bin && bin->childCount() > 0)
            add("footprint", Meaning::Way, {1.0f, 0.78f, 0.15f, 0.95f}, meshColour(*bin->child(0)));

        // The bay of level 3 as it shows when the level asks the player to park, and once parked.
        if (platform::SceneObject* bay = childOfLevel(engine, 3, "ParkingBay")) {
            bay->parent()->setActive(true);
            bay->setActive(true);
            add("bay glow", Meaning::Bay, {0.2f, 0.9f, 0.45f, 0.35f}, meshColour(*bay->findChild("Glow")));
            bay->getComponent<ParkingBayOutline>()->showInside(true);
            add("bay reached", Meaning::Good, {0.3f, 1.0f, 0.5f, 1.0f}, meshColour(*bay->findChild("Outline")));
        } else {
            ADD_FAILURE() << "level 3 has no parking bay";
        }
        if (platform::SceneObject* stop = childOfLevel(engine, 2, "ShopStop0")) {
            stop->parent()->setActive(true);
            stop->setActive(true);
            platform::SceneObject* highlight = stop->findChild("Highlight");
            highlight->setActive(true);
            add("shop highlight", Meaning::Target, {1.0f, 0.9f, 0.2f, 0.8f}, meshColour(*highlight));
        } else {
            ADD_FAILURE() << "level 2 has no shop stop";
        }
        KelGamePlayUIManager::instance->showLevelStars(1);
        add("star earned", Meaning::Earned, {1.0f, 0.8f, 0.15f, 1.0f},
            imageColour(*KelGamePlayUIManager::instance->_levelCompleteStars->findChild("Star1")));
        return shown;
    }

    static constexpr double kFrame = 1.0 / 60.0;
    TempFolder temp;
    platform::Engine engine;
};

TEST_P(MarkColoursInPlay, EveryMarkIsPaintedInItsMeaningsColour) {
    const Palette palette = GetParam();
    // Chosen in an earlier run: the store holds it when the game starts.
    platform::settings().open(temp.file("settings.db"));
    PlayerOptions::setColourVision(palette);
    MarkColours::use(Palette::Off);
    platform::settings().close();
    setUpHeadlessGame(engine, temp);
    ASSERT_EQ(MarkColours::palette(), palette);

    for (const Shown& mark : play()) {
        const glm::vec4 want = MarkColours::colour(mark.meaning, mark.today, palette);
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(mark.now[c], want[c]) << mark.what << ", channel " << c;
        if (palette == Palette::Off) {
            EXPECT_EQ(mark.now, mark.today) << mark.what << " is drawn exactly as always";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, MarkColoursInPlay,
                         ::testing::Values(Palette::Off, Palette::Protanopia, Palette::Deuteranopia,
                                           Palette::Tritanopia),
                         [](const auto& info) { return std::string(MarkColours::label(info.param)); });

}  // namespace
