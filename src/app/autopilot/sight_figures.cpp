// Counting what the player could see in each frame of play.
#include "app/autopilot/sight_figures.h"

#include <cmath>
#include <cstdio>

#include "ambient/way_beacon.h"
#include "app/automation/sight.h"
#include "app/autopilot/steering.h"
#include "levelplay/level_way_finder.h"
#include "levelplay/rov_level_parameters.h"
#include "levelplay/switch_state.h"
#include "platform/engine/app_pause.h"
#include "screens/kel_game_play_ui_manager.h"

namespace autopilot {

// Sums the raw counts rather than the shares, so longer runs weigh more: 10 of 10 frames added to
// 0 of 90 gives 10%, not 50%.
void SightFigures::add(const SightFigures& o) {
    playFrames += o.playFrames;
    moverInSight += o.moverInSight;
    targetFrames += o.targetFrames;
    targetShown += o.targetShown;
    markUnderWidget += o.markUnderWidget;
}

std::string SightFigures::text() const {
    char text[160];
    // A share with no frames behind it is 1.0, so a level not yet played prints 100.0%.
    std::snprintf(text, sizeof text, "in sight %.1f%%, target shown %.1f%%, %lld frame%s of a mark under a widget",
                  100.0 * moverShare(), 100.0 * targetShare(), markUnderWidget, markUnderWidget == 1 ? "" : "s");
    return text;
}

// The early returns leave out frames that aren't play, so they count neither for nor against the
// level. What remains is judged three ways: the mover, the target and the beacon's mark. It must
// run once per frame, since each call counts as one.
void SightMeter::afterFrame() {
    KelGamePlayUIManager* hud = KelGamePlayUIManager::instance.get();
    RovLevelParameters* record = RovLevelParameters::instance.get();
    SwitchState* switcher = SwitchState::instance.get();
    if (!hud || !record || !switcher || platform::appPaused() || engine_.clock().timeScale() <= 0.0f) return;
    if (!platform::isPresentAndActive(hud->_mainUI.get()) || platform::isPresentAndActive(hud->_pauseScreen.get()) ||
        platform::isPresentAndActive(hud->_objectiveScreen.get()) ||
        platform::isPresentAndActive(hud->_levelCompltScreen.get()) ||
        platform::isPresentAndActive(hud->_levelFailScreen.get()))
        return;
    // A cut-scene is watched, not played, even where the HUD stays up beside it.
    if (platform::isPresentAndActive(record->_cutScene.get()) ||
        platform::isPresentAndActive(record->_intermediateCutScene.get()))
        return;
    platform::SceneObject* character = switcher->pCharacter.get();
    const bool onFoot = platform::isPresentAndActive(character);
    // The car is the last choice and is taken without a check, so the test below also covers the
    // case where none of the three is active.
    platform::SceneObject* mover = onFoot                                               ? character
                                   : platform::isPresentAndActive(switcher->bike.get()) ? switcher->bike.get()
                                                                                        : switcher->car.get();
    if (!platform::isPresentAndActive(mover)) return;
    ++figures_.playFrames;
    automation::Sighting self = automation::lookAt(engine_, *mover, automation::LookTime::AfterFrame);
    if (self.onScreen && self.unhidden >= 0.5f) ++figures_.moverInSight;

    // Frames without a next target stay out of `targetFrames`, so they don't lower the target
    // share.
    if (platform::SceneObject* target = LevelWayFinder::nextTarget(*record, onFoot)) {
        ++figures_.targetFrames;
        automation::Sighting seen = automation::lookAt(engine_, *target, automation::LookTime::AfterFrame);
        bool shown = seen.onScreen && seen.unhidden > 0.0f;
        // The arrow is consulted only when the target itself can't be seen, so a frame counts once
        // at most.
        if (!shown && WayArrow::instance && WayArrow::instance->showing()) {
            // The arrow as drawn: which way it lies, against the true way on from the mover (the
            // bearing of the walkable path's next corner, round the walls).
            const platform::SceneObject& arrow = WayArrow::instance->object();
            const LevelWayFinder* finder = LevelWayFinder::instance.get();
            // The finder's corner is used only if it was worked out for this same target and
            // mover; otherwise the straight line to the target stands in for the way.
            const glm::vec3 way = finder && finder->target() == target && finder->mover() == mover
                                      ? finder->nextCorner()
                                      : target->transform().position();
            glm::vec3 to = way - mover->transform().position();
            glm::vec3 along = arrow.transform().forward();
            automation::Sighting drawn = automation::lookAt(engine_, arrow, automation::LookTime::AfterFrame);
            // Within a millimetre over the ground there is no bearing to compare, and an arrow
            // that is off screen or wholly hidden tells the player nothing.
            if (std::hypot(to.x, to.z) > 1e-3f && drawn.onScreen && drawn.unhidden > 0.0f)
                shown = std::abs(angleBetween(yawOf({along.x, along.z}), yawOf({to.x, to.z}))) <= kArrowTolerance;
        }
        if (shown) ++figures_.targetShown;
    }
    // Counted apart from the target: a frame can add here whether or not the target was shown. A
    // beacon wholly hidden or off screen is left out, since then the widget isn't what hides it.
    if (WayBeacon::instance && WayBeacon::instance->showing()) {
        automation::Sighting mark =
            automation::lookAt(engine_, WayBeacon::instance->object(), automation::LookTime::AfterFrame);
        if (mark.onScreen && mark.unhidden > 0.0f && mark.middleUnderWidget) ++figures_.markUnderWidget;
    }
}

}  // namespace autopilot
