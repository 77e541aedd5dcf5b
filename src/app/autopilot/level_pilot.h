// Plays the level on screen from its objective dialog to its end dialog, acting only through the
// player's hands. Two pilots share this frame (the dialogs, the seed's pauses, the stuck rule, the
// hands and the steering) and differ in what they may look at:
//
// - the map-reading pilot (the default, this file) reads the scene: the marker the beacon stands
//   over, the navmesh, the town's road graph, where the walkers are;
// - the by-sight pilot (`--by-sight`, sight_pilot.h) sees only a PlayerView: what the screen
//   shows of the beacon, the arrow and the people, the HUD's texts, its own speed and heading.
//
// The stuck rule is the referee's, not a pilot's: it measures the distance to the true target
// for either pilot and never tells it anything.
#pragma once

#include <memory>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/autopilot/player_hands.h"
#include "app/autopilot/player_view.h"
#include "app/autopilot/sight_pilot.h"
#include "app/autopilot/steering.h"
#include "platform/scene/scene.h"

namespace autopilot {

enum class Outcome { Playing, Complete, Failed, Stuck };

class LevelPilot {
public:
    // [Limit: the stuck rule's 60 s of game time without coming nearer]
    static constexpr double kStuckSeconds = 60.0;

    // `bySight`: the by-sight pilot plays, else the map-reading one.
    LevelPilot(platform::Engine& engine, PlayerHands& hands, std::uint32_t seed, bool bySight = false);

    // Looks at the screen and moves the controls, before each frame.
    void beforeFrame();

    Outcome outcome() const { return outcome_; }
    const std::string& why() const { return why_; }
    // Game seconds from pressing OK to the end (or to now).
    double gameSeconds() const;
    // What the pilot was going by at its last look (for the report of a level not completed).
    std::string lookingAt() const;

private:
    void startPlay();
    void takeBreaks();
    void play();
    void walkTo(platform::SceneObject& character, glm::vec3 goal);
    void shop(platform::SceneObject& character, platform::SceneObject& item);
    void driveTo(platform::SceneObject& vehicle, platform::SceneObject& target);
    Course courseFor(platform::SceneObject& vehicle, platform::SceneObject& target) const;
    float walkerAhead(const platform::SceneObject& vehicle);
    void watchProgress(const platform::SceneObject& mover, const platform::SceneObject* target, glm::vec3 goal);
    void end(Outcome outcome, std::string why);
    void idle();
    double now() const;      // scaled game seconds
    double realNow() const;  // unscaled seconds

    platform::Engine& engine_;
    PlayerHands& hands_;
    std::unique_ptr<PlayerEyes> eyes_;    // by sight only
    std::unique_ptr<SightPilot> sight_;  // by sight only
    std::mt19937 rng_;
    Outcome outcome_ = Outcome::Playing;
    std::string why_;

    // The seed's small choices for this level.
    double okDelay_ = 0.5;      // real seconds the objective dialog is read
    double pauseAt_ = -1.0;     // game seconds into play of a pause, or none
    double pauseFor_ = 0.0;     // real seconds paused
    bool leaveWindow_ = false;  // the pause is leaving the window rather than the pause button
    double focusLostAt_ = -1.0;
    double lookAroundChance_ = 0;  // per second of walking, a stop to look around
    double lookUntil_ = -1.0;

    double dialogSeen_ = -1.0;
    double startedAt_ = -1.0;  // game time OK was pressed
    double endedAt_ = -1.0;
    double pausedAt_ = -1.0;  // real time the pause dialog opened
    bool paused_ = false;

    // Walking.
    std::vector<glm::vec3> path_;
    glm::vec3 pathGoal_{1e9f};
    double pathAt_ = -1e9;
    double lastTap_ = -1e9;
    const platform::SceneObject* approached_ = nullptr;  // the shop stop stepped up to
    const platform::SceneObject* tipStop_ = nullptr;     // the stop whose tip shows since tipSince_
    double tipSince_ = -1.0;
    unsigned guesses_ = 0;
    glm::vec3 lastWalkAt_{1e9f};
    double lastMovedAt_ = 0.0;
    double backOffUntil_ = -1.0;
    float backOffSide_ = 1.0f;
    float extraRoom_ = 0.7f;  // metres the path's corners keep from walls, more after a bump

    // Driving.
    const platform::SceneObject* courseTarget_ = nullptr;
    const platform::SceneObject* courseVehicle_ = nullptr;
    Course course_;
    double offCourseSince_ = -1.0;
    double standingAskewSince_ = -1.0;  // stopped in a bay whose outline stays white
    bool backingOut_ = false;           // backing out of a bay to come in again
    std::unordered_map<const platform::SceneObject*, glm::vec2>
        walkersSeen_;  // where each walker stood at the last look
    double walkersSeenAt_ = -1.0;

    // The stuck rule.
    const platform::SceneObject* watched_ = nullptr;
    std::string watchedPath_;
    float bestDistance_ = 0.0f;
    double bestAt_ = 0.0;
    double noTargetSince_ = -1.0;
};

}  // namespace autopilot
