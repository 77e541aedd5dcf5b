// The level's play: dialogs, walking, shopping, driving and parking, and the stuck rule.
#include "app/autopilot/level_pilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/autopilot/lanes.h"
#include "levelplay/eye_sight.h"
#include "levelplay/kel_game_play_manager.h"
#include "levelplay/level_way_finder.h"
#include "levelplay/parking_bay_outline.h"
#include "levelplay/rov_car_trigger_handler.h"
#include "levelplay/road_network.h"
#include "levelplay/rov_level_parameters.h"
#include "levelplay/switch_state.h"
#include "platform/base/log.h"
#include "platform/engine/app_pause.h"
#include "platform/nav/nav.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/camera.h"
#include "player/character_controller.h"
#include "screens/kel_game_play_ui_manager.h"
#include "state/kel_constants.h"

namespace autopilot {
namespace {

using platform::SceneObject;

glm::vec2 ground(glm::vec3 p) { return {p.x, p.z}; }
float yawOfObject(const SceneObject& object) { return yawOf(ground(object.transform().forward())); }

constexpr double kReplanSeconds = 0.5;  // a walking path is asked for again this often
constexpr float kCornerReached = 0.6f;  // metres: a path corner counts as passed
constexpr float kProgressStep = 1.0f;   // metres nearer that count as progress
constexpr float kLaneOffset = 2.0f;     // metres right of a road's centre line

// The mall hall, where vehicles (the buggy) find their way over the floor rather than the roads.
bool inMall(glm::vec2 p) { return p.x > -30.0f && p.x < 30.0f && p.y > 64.0f && p.y < 135.0f; }
// The plaza in front of the mall's doorway (x -6..6 at z 65), on the ground plane (x, z).
constexpr glm::vec2 kPlaza{0.0f, 58.0f};

std::string describe(const SceneObject* object) { return object ? object->path() : std::string("nothing"); }

// The mesh's corners hug walls as closely as a thin walker may; a character pushing a cart needs
// more room, so each inner corner moves out from the inside of its turn.
void widenCorners(std::vector<glm::vec3>& path, float kExtraRoom) {
    std::vector<glm::vec3> out = path;
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        glm::vec3 in = path[i] - path[i - 1], onward = path[i + 1] - path[i];
        in.y = onward.y = 0.0f;
        if (glm::length(in) < 1e-3f || glm::length(onward) < 1e-3f) continue;
        glm::vec3 outward = glm::normalize(in) - glm::normalize(onward);
        if (glm::length(outward) < 1e-3f) continue;
        out[i] = path[i] + glm::normalize(outward) * kExtraRoom;
    }
    path = out;
}

}  // namespace

LevelPilot::LevelPilot(platform::Engine& engine, PlayerHands& hands, std::uint32_t seed, bool bySight)
    : engine_(engine), hands_(hands) {
    if (bySight) {
        eyes_ = std::make_unique<PlayerEyes>(engine);
        sight_ = std::make_unique<SightPilot>(hands);
    }
    // Nearby seeds (one per level) must still make unrelated choices: spread them first.
    std::seed_seq spread{seed, seed ^ 0x9e3779b9u, 0x85ebca6bu};
    rng_.seed(spread);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    okDelay_ = 0.3 + 1.2 * unit(rng_);
    if (unit(rng_) < 0.4) {
        pauseAt_ = 3.0 + 25.0 * unit(rng_);
        pauseFor_ = 0.3 + 2.0 * unit(rng_);
        leaveWindow_ = unit(rng_) < 0.5;
    }
    lookAroundChance_ = unit(rng_) < 0.5 ? 0.03 : 0.0;
}

double LevelPilot::now() const { return engine_.clock().time(); }
double LevelPilot::realNow() const { return engine_.clock().unscaledTime(); }

double LevelPilot::gameSeconds() const {
    if (startedAt_ < 0) return 0.0;
    return (endedAt_ >= 0 ? endedAt_ : now()) - startedAt_;
}

void LevelPilot::end(Outcome outcome, std::string why) {
    outcome_ = outcome;
    why_ = std::move(why);
    endedAt_ = now();
    hands_.releaseAll();
}

void LevelPilot::idle() {
    hands_.axis("Horizontal", 0.0f);
    hands_.axis("Vertical", 0.0f);
    hands_.key("space", false);
}

void LevelPilot::beforeFrame() {
    if (outcome_ != Outcome::Playing) return;
    KelGamePlayUIManager* hud = KelGamePlayUIManager::instance.get();
    if (!hud) return;
    if (platform::isPresentAndActive(hud->_levelCompltScreen.get())) return end(Outcome::Complete, "");
    if (platform::isPresentAndActive(hud->_levelFailScreen.get())) {
        int left = -1;
        for (KelGamePlayManager* manager : engine_.scenes().findComponents<KelGamePlayManager>())
            left = manager->_timerCurrentValue;
        return end(Outcome::Failed, left == 0
                                        ? "the countdown ran out"
                                        : "the level failed with " + std::to_string(left) + " s left (an accident)");
    }
    if (platform::isPresentAndActive(hud->_objectiveScreen.get())) return startPlay();
    if (startedAt_ < 0) return;
    takeBreaks();
    if (paused_) return;
    if (!platform::isPresentAndActive(hud->_mainUI.get())) {  // a cut-scene: the HUD steps aside until it is over
        idle();
        bestAt_ = now();
        return;
    }
    play();
}

std::string LevelPilot::lookingAt() const {
    if (sight_) return sight_->lookingAt();
    return watched_ ? "the target " + watchedPath_ + ", found in the scene" : std::string("no target");
}

void LevelPilot::startPlay() {
    idle();
    if (dialogSeen_ < 0) dialogSeen_ = realNow();
    if (realNow() - dialogSeen_ < okDelay_) return;
    std::string path = KelGamePlayUIManager::instance->_objectiveScreen->path() + "/Panel/OK";
    if (hands_.press(path)) {
        startedAt_ = now();
        bestAt_ = now();
    }
}

// The seed's pause in the middle of play: the pause button, a moment, then Resume.
void LevelPilot::takeBreaks() {
    KelGamePlayUIManager* hud = KelGamePlayUIManager::instance.get();
    SceneObject* pauseScreen = hud->_pauseScreen.get();
    if (paused_) {
        if (!platform::isPresentAndActive(pauseScreen)) {
            paused_ = false;
            return;
        }
        if (realNow() - pausedAt_ >= pauseFor_ && hands_.press(pauseScreen->path() + "/Panel/Resume")) {
            paused_ = false;
            bestAt_ = now();
        }
        return;
    }
    if (focusLostAt_ >= 0 && realNow() - focusLostAt_ >= pauseFor_) {
        hands_.request({{"cmd", "focus"}, {"value", true}});
        focusLostAt_ = -1.0;
    }
    if (platform::isPresentAndActive(pauseScreen)) {
        // Paused by leaving the window: the watcher comes back first, then play resumes.
        idle();
        if (!platform::appPaused()) hands_.press(pauseScreen->path() + "/Panel/Resume");
        bestAt_ = now();
        return;
    }
    if (pauseAt_ >= 0 && now() - startedAt_ >= pauseAt_ && platform::isPresentAndActive(hud->_mainUI.get())) {
        pauseAt_ = -1.0;
        idle();
        if (leaveWindow_) {  // as when the player switches to another app and comes back
            hands_.request({{"cmd", "focus"}, {"value", false}});
            focusLostAt_ = realNow();
            platform::logInfo("autoplay: leaving the window for " + std::to_string(pauseFor_) + " s");
        } else if (hands_.press(hud->_mainUI->path() + "/PauseButton")) {
            platform::logInfo("autoplay: paused for " + std::to_string(pauseFor_) + " s");
            paused_ = true;
            pausedAt_ = realNow();
        }
    }
}

void LevelPilot::play() {
    RovLevelParameters* record = RovLevelParameters::instance.get();
    SwitchState* switcher = SwitchState::instance.get();
    if (!record || !switcher) return idle();
    SceneObject* character = switcher->pCharacter.get();
    const bool onFoot = platform::isPresentAndActive(character);
    SceneObject* vehicle =
        platform::isPresentAndActive(switcher->bike.get()) ? switcher->bike.get() : switcher->car.get();
    SceneObject* mover = onFoot ? character : vehicle;
    SceneObject* target = LevelWayFinder::nextTarget(*record, onFoot);
    if (!target || !platform::isPresentAndActive(mover)) {
        idle();
        if (noTargetSince_ < 0) noTargetSince_ = now();
        if (now() - noTargetSince_ >= kStuckSeconds)
            end(Outcome::Stuck,
                std::string("nothing to reach was shown for 60 s (") +
                    (platform::isPresentAndActive(mover) ? (onFoot ? "on foot" : "at the wheel") : "nobody to move") +
                    ")");
        return;
    }
    noTargetSince_ = -1.0;

    if (sight_) {
        sight_->act(eyes_->look(), now(), realNow());
        glm::vec3 goal = target->transform().position();
        if (onFoot && target->compareTag(KelConstants::kTagShopItem)) {
            SceneObject* stop = target->parent();
            if (stop && stop->childCount() > 2) goal = stop->child(2)->transform().position();
        }
        return watchProgress(*mover, target, goal);
    }

    if (onFoot) {
        courseTarget_ = nullptr;
        if (target->compareTag(KelConstants::kTagShopItem)) {
            shop(*character, *target);
            SceneObject* stop = target->parent();
            SceneObject* volume = stop && stop->childCount() > 2 ? stop->child(2) : target;
            watchProgress(*character, target, volume->transform().position());
        } else {
            walkTo(*character, target->transform().position());
            watchProgress(*character, target, target->transform().position());
        }
    } else {
        driveTo(*vehicle, *target);
        watchProgress(*vehicle, target, target->transform().position());
    }
}

void LevelPilot::walkTo(SceneObject& character, glm::vec3 goal) {
    // Now and then a stop to look around, as a player does.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double frame = engine_.clock().deltaTime();
    if (lookUntil_ < now() && lookAroundChance_ > 0 && unit(rng_) < lookAroundChance_ * frame)
        lookUntil_ = now() + 0.5 + 1.5 * unit(rng_);
    if (lookUntil_ >= now()) return idle();

    const glm::vec3 at = character.transform().position();
    auto* nav = engine_.system<platform::NavigationSystem>();
    if (glm::distance(goal, pathGoal_) > 0.5f) extraRoom_ = 0.7f;
    if (nav && (now() - pathAt_ >= kReplanSeconds || glm::distance(goal, pathGoal_) > 0.5f)) {
        platform::NavPath found = nav->findPath(at, goal);
        path_ = found.found ? found.points : std::vector<glm::vec3>{};
        // The end of the mesh short of a marker that stands off it (a car's boarding point on the
        // road): walk on straight from there.
        if (path_.empty() || glm::distance(ground(path_.back()), ground(goal)) > 0.3f) path_.push_back(goal);
        widenCorners(path_, extraRoom_);
        pathAt_ = now();
        pathGoal_ = goal;
    }
    if (path_.empty()) path_.push_back(goal);
    // Pressed against something (a wall's corner caught the cart): step back and aside a moment.
    if (glm::distance(ground(at), ground(lastWalkAt_)) > 0.3f) {
        lastWalkAt_ = at;
        lastMovedAt_ = now();
    } else if (now() - lastMovedAt_ > 2.5 && backOffUntil_ < now()) {
        backOffUntil_ = now() + 0.8;
        extraRoom_ = std::min(extraRoom_ + 0.8f, 3.1f);  // give the corners more room next time
        backOffSide_ = -backOffSide_;
        lastMovedAt_ = now();
    }
    if (backOffUntil_ >= now()) {
        glm::vec2 ahead = ground(path_.front()) - ground(at);
        if (glm::length(ahead) > 1e-3f) ahead = glm::normalize(ahead);
        glm::vec2 away = -ahead + glm::vec2(ahead.y, -ahead.x) * backOffSide_;
        float cameraYaw = 0.0f;
        if (SceneObject* camera = engine_.scenes().findWithTag(Character_Controller::kMainCameraTag))
            cameraYaw = camera->transform().localEulerDegrees().y;
        Stick stick = stickFor(away, cameraYaw);
        hands_.axis("Horizontal", stick.horizontal);
        hands_.axis("Vertical", stick.vertical);
        pathAt_ = -1e9;
        return;
    }
    while (path_.size() > 1 && glm::distance(ground(path_.front()), ground(at)) < kCornerReached)
        path_.erase(path_.begin());
    glm::vec2 direction = ground(path_.front()) - ground(at);
    if (path_.size() == 1 && glm::length(direction) < 0.15f) return idle();
    float cameraYaw = 0.0f;
    if (SceneObject* camera = engine_.scenes().findWithTag(Character_Controller::kMainCameraTag))
        cameraYaw = camera->transform().localEulerDegrees().y;
    Stick stick = stickFor(direction, cameraYaw);
    hands_.key("space", false);
    hands_.axis("Horizontal", stick.horizontal);
    hands_.axis("Vertical", stick.vertical);
}

// To the stop's floor mark; once the tip shows there, a tap on the item where it shows on screen.
void LevelPilot::shop(SceneObject& character, SceneObject& item) {
    KelGamePlayUIManager* hud = KelGamePlayUIManager::instance.get();
    SceneObject* stop = item.parent();
    SceneObject* volume = stop && stop->childCount() > 2 ? stop->child(2) : &item;
    if (!platform::isPresentAndActive(hud->_shoppingTipText.get())) {
        // Up to the shelf face on: first to a spot before the stop, then onto it.
        if (stop && approached_ != stop) {
            glm::vec3 before = stop->transform().position() - stop->transform().forward() * 2.5f;
            if (glm::distance(ground(character.transform().position()), ground(before)) > 0.5f)
                return walkTo(character, before);
            approached_ = stop;
        }
        return walkTo(character, volume->transform().position());
    }
    if (realNow() - lastTap_ < 0.3) return idle();
    platform::Camera* eye = nullptr;
    platform::LayerMask layers = platform::kDefaultCastLayers;
    for (EyeSight* sight : engine_.scenes().findComponents<EyeSight>())
        if (sight->cam1) eye = sight->cam1.get(), layers = sight->requiredLayers;
    if (!eye) eye = platform::Camera::main();
    if (!eye) return;
    // Look for a spot of the item in plain sight (a shelf or a wall may hide part of it), as a
    // player taps what they can see; failing that, its middle.
    const glm::vec3 centre = item.transform().position();
    glm::vec3 spot = eye->worldToScreenPoint(centre);
    bool inSight = false;
    // From the middle outwards, over the item's height and across it.
    std::vector<glm::vec3> spots;
    for (float up : {0.0f, 0.1f, -0.1f, 0.18f, -0.18f, 0.25f, -0.25f, 0.29f})
        for (float across : {0.0f, 0.15f, -0.15f})
            spots.push_back(centre + glm::vec3(0.0f, up, 0.0f) + item.transform().right() * across);
    for (const glm::vec3& point : spots) {
        glm::vec3 candidate = eye->worldToScreenPoint(point);
        if (candidate.z <= 0.0f || hands_.onWidget({candidate.x, candidate.y})) continue;
        platform::Ray ray = eye->screenPointToRay({candidate.x, candidate.y});
        platform::RaycastHit hit;
        if (platform::Physics::raycast(ray.origin, ray.direction, hit, platform::Physics::kUnlimited, layers) &&
            hit.object == &item) {
            spot = candidate;
            inSight = true;
            break;
        }
    }
    // Hidden from where the character stands at the edge of the stop: step to its middle first.
    const glm::vec3 middle = volume->transform().position();
    if (tipSince_ < 0 || tipStop_ != stop) tipSince_ = now(), tipStop_ = stop;
    if (!inSight && glm::distance(ground(character.transform().position()), ground(middle)) > 0.4f &&
        now() - tipSince_ < 4.0)
        return walkTo(character, middle);
    if (!inSight) {
        // Still no clear view: try the item's spots in turn, as a player taps about it.
        const float ups[] = {0.3f, 0.1f, -0.1f, 0.2f, 0.0f};
        glm::vec3 guess = eye->worldToScreenPoint(centre + glm::vec3(0.0f, ups[guesses_++ % 5], 0.0f));
        if (!hands_.onWidget({guess.x, guess.y})) spot = guess;
    }
    idle();
    if (spot.z <= 0.0f) return;  // behind the camera: look again
    hands_.tap({spot.x, spot.y});
    lastTap_ = realNow();
}

Course LevelPilot::courseFor(SceneObject& vehicle, SceneObject& target) const {
    const glm::vec2 from = ground(vehicle.transform().position());
    glm::vec2 goal = ground(target.transform().position());
    Course::Tuning tuning;
    std::vector<glm::vec2> corners;
    const bool parking = target.compareTag(KelConstants::kTagParking);
    // A parking bay is entered nose first along its facing, from the aisle beside it.
    glm::vec2 facing = glm::normalize(ground(target.transform().forward()) + glm::vec2(1e-6f));
    glm::vec2 lineUp = goal - facing * 3.5f, aisle = goal - facing * 7.25f;

    if (!inMall(from) && inMall(goal)) {
        // From town into the hall: the roads to the plaza, then in through the open doorway.
        tuning.cruise = 6.0f;
        corners = keepRight(RoadNetwork::current().route(from, kPlaza), kLaneOffset);
        corners.push_back(kPlaza);
        corners.push_back(goal);
    } else if (inMall(from) || inMall(goal)) {
        tuning.cruise = 6.0f;
        if (auto* nav = engine_.system<platform::NavigationSystem>()) {
            platform::NavPath found = nav->findPath(vehicle.transform().position(), target.transform().position());
            if (found.found)
                for (glm::vec3 p : found.points) corners.push_back(ground(p));
        }
        if (corners.empty() || glm::distance(corners.back(), goal) > 0.5f) corners.push_back(goal);
        if (inMall(from) && !inMall(goal)) corners = keepRight(RoadNetwork::current().route(from, goal), kLaneOffset);
    } else {
        const RoadMap& roads = RoadNetwork::current();
        corners = keepRight(roads.route(from, parking ? aisle : goal), kLaneOffset);
        if (parking) {
            // Come down the aisle to a few metres short of the bay, then swing in.
            glm::vec2 before = corners.size() > 1 ? corners[corners.size() - 2] : from;
            glm::vec2 along = glm::normalize(aisle - before + glm::vec2(1e-6f));
            // Swing from the far side of the aisle: room to line up with the bay before it.
            corners.back() = aisle - along * 5.0f - facing * 2.0f;
            corners.push_back(lineUp);
            corners.push_back(goal);
        }
    }
    if (!corners.empty() && glm::distance(corners.front(), from) < 2.0f && corners.size() > 1)
        corners.erase(corners.begin());
    if (parking) {
        tuning.arrive = 1.2f;
        tuning.stopWithin = 0.8f;
        tuning.holdLastLine = true;  // a bay counts only with every wheel inside: come in straight
    } else {
        tuning.stopWithin = 0.3f;  // drive right into a destination: its volume says when
    }
    if (SwitchState::instance && &vehicle == SwitchState::instance->bike.get()) tuning.corner = 4.0f;
    return Course(std::move(corners), tuning);
}

// How far ahead a crowd walker stands on the vehicle's way, or will stand within a second and a
// half at the pace it is seen walking (one about to step off the kerb), or -1.
float LevelPilot::walkerAhead(const SceneObject& vehicle) {
    const glm::vec2 at = ground(vehicle.transform().position());
    const glm::vec2 forward = glm::normalize(ground(vehicle.transform().forward()) + glm::vec2(1e-6f));
    const double since = now() - walkersSeenAt_;
    walkersSeenAt_ = now();
    float nearest = -1.0f;
    for (SceneObject* walker : engine_.scenes().findAllWithTag(KelConstants::kTagEnvCharacters)) {
        const glm::vec2 position = ground(walker->transform().position());
        glm::vec2 pace(0.0f);
        auto seen = walkersSeen_.find(walker);
        // Only a look in the frame before tells how it moves; after a pause or a cut-scene it is new.
        if (seen != walkersSeen_.end() && since > 1e-4 && since < 0.25) pace = (position - seen->second) / float(since);
        walkersSeen_[walker] = position;
        for (float later : {0.0f, 0.5f, 1.0f, 1.5f}) {
            glm::vec2 offset = position + pace * later - at;
            float ahead = glm::dot(offset, forward);
            float side = std::abs(offset.x * forward.y - offset.y * forward.x);
            if (ahead > 0.0f && ahead < 25.0f && side < 3.0f && (nearest < 0 || ahead < nearest)) nearest = ahead;
        }
    }
    return nearest;
}

void LevelPilot::driveTo(SceneObject& vehicle, SceneObject& target) {
    const glm::vec2 at = ground(vehicle.transform().position());
    if (&target != courseTarget_ || &vehicle != courseVehicle_) {
        course_ = courseFor(vehicle, target);
        courseTarget_ = &target;
        courseVehicle_ = &vehicle;
        offCourseSince_ = -1.0;
    }
    float speed = 0.0f;
    if (auto* controller = vehicle.getComponent<platform::VehicleController>()) speed = controller->speed();
    Pedals pedals = course_.drive(at, yawOfObject(vehicle), speed, walkerAhead(vehicle));
    // Well off the planned way for a while (pushed aside, overshot): plan again from here.
    if (!course_.arrived() && course_.next() < course_.corners().size()) {
        std::size_t n = course_.next();
        glm::vec2 a = n > 0 ? course_.corners()[n - 1] : at, b = course_.corners()[n];
        glm::vec2 ab = b - a;
        float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(at - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
        if (glm::distance(a + ab * t, at) > 6.0f) {
            if (offCourseSince_ < 0) offCourseSince_ = now();
            if (now() - offCourseSince_ > 2.0) courseTarget_ = nullptr;
        } else {
            offCourseSince_ = -1.0;
        }
    }
    // Arrived in a bay: stand on the brake until the parking completes.
    if (course_.arrived() && target.compareTag(KelConstants::kTagParking) &&
        glm::distance(at, ground(target.transform().position())) > 2.5f)
        courseTarget_ = nullptr;
    // Stopped askew, with a wheel over the line (the outline stays white): back straight out
    // along the bay, then come in again on a fresh course.
    const auto* outline = target.getComponent<ParkingBayOutline>();
    if (backingOut_ && course_.arrived()) {
        backingOut_ = false;
        courseTarget_ = nullptr;
    } else if (!backingOut_ && course_.arrived() && outline && !outline->showsInside()) {
        if (standingAskewSince_ < 0) standingAskewSince_ = now();
        if (now() - standingAskewSince_ > 1.0) {
            standingAskewSince_ = -1.0;
            backingOut_ = true;
            const glm::vec2 goal = ground(target.transform().position());
            const glm::vec2 facing = glm::normalize(ground(target.transform().forward()) + glm::vec2(1e-6f));
            Course::Tuning tuning;
            tuning.arrive = 1.2f;
            tuning.stopWithin = 1.0f;
            course_ = Course({goal - facing * 6.0f}, tuning);
        }
    } else {
        standingAskewSince_ = -1.0;
    }
    hands_.axis("Horizontal", pedals.steering);
    hands_.axis("Vertical", pedals.throttle);
    hands_.key("space", pedals.brake);
}

void LevelPilot::watchProgress(const SceneObject& mover, const SceneObject* target, glm::vec3 goal) {
    float distance = glm::distance(ground(mover.transform().position()), ground(goal));
    if (target != watched_) {
        watched_ = target;
        watchedPath_ = describe(target);
        bestDistance_ = distance;
        bestAt_ = now();
        return;
    }
    if (distance < bestDistance_ - kProgressStep || (distance < 3.0f && distance < bestDistance_)) {
        bestDistance_ = distance;
        bestAt_ = now();
    }
    if (now() - bestAt_ >= kStuckSeconds) {
        glm::vec3 p = mover.transform().position();
        char where[96];
        std::snprintf(where, sizeof where, " (at %.1f, %.1f, %.1f m away)", p.x, p.z, distance);
        end(Outcome::Stuck, "no nearer to " + describe(target) + " for 60 s" + where);
    }
}

}  // namespace autopilot
