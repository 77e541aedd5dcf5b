// Choosing the walker, sending it, and laying the footprints behind it.
#include "ambient/footsteps_agent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "ambient/level_start.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/io/io.h"

namespace {
// An unset reference counts as the world origin, so without startPos the height match uses 0 and
// letsStart and myStart send the walker from (0, 0, 0).
glm::vec3 positionOf(const platform::Ref<platform::SceneObject>& object) {
    return object ? object->transform().position() : glm::vec3(0.0f);
}
}  // namespace

// Only height decides: with candidates at heights 0, 4 and 8 and pos.y of 5 the differences are 5,
// 1 and 3, so the second is taken however far off it is sideways.
void footsteps_agent::assignAgent(glm::vec3 pos) {
    std::size_t best = 10;
    float bestDifference = 1000.0f;
    for (std::size_t i = 0; i < listAgents.size(); ++i) {
        if (!listAgents[i]) continue;
        float d = std::abs(listAgents[i]->object().transform().position().y - pos.y);
        if (bestDifference > d) {
            best = i;
            bestDifference = d;
        }
    }
    if (best >= listAgents.size() || !listAgents[best]) {
        platform::logError("footsteps_agent on " + object().path() +
                           ": no walker in listAgents for a start at height " + std::to_string(pos.y));
        // Callers test navAgent right after this call, so clearing it keeps the previous trail's
        // walker from being sent again.
        navAgent = nullptr;
        return;
    }
    navAgent = listAgents[best];
    navAgent->stop();
}

// Footprints are hidden, not destroyed, so the next trail can reuse them from index 0. Stopping
// the routines also drops a Kel5 that is still waiting, which leaves startPos as it was.
void footsteps_agent::undoAllFoots() {
    if (navAgent && navAgent->object().activeInHierarchy()) navAgent->stop();
    stopAllRoutines();
    if (binFoots)
        for (int i = 0; i < binFoots->childCount(); ++i) binFoots->child(i)->setActive(false);
}

// The walker joins the mesh where it is put (activating re-places it), then heads for endPos.
void footsteps_agent::sendWalker(glm::vec3 from, bool resume) {
    if (!navAgent) return;
    platform::SceneObject& walker = navAgent->object();
    navAgent->updatePosition = navAgent->updateRotation = navAgent->updateUpAxis = true;
    // The position has to be set before the activation below, and callers switch the walker off
    // first so that setActive(true) really is an activation.
    walker.transform().setPosition(from);
    walker.setActive(true);
    if (resume) navAgent->resume();
    if (endPos) navAgent->setDestination(endPos->transform().position());
    // Must come after undoAllFoots, which would stop this routine too; callers have also reset
    // index by now.
    startRoutine("placeFootstep", placeFootstep());
}

void footsteps_agent::letsStart123() {
    platform::clock().setTimeScale(0);
    index = 0;
    // Runs before assignAgent, while navAgent still refers to the previous trail's walker, so that
    // one is stopped.
    undoAllFoots();
    assignAgent(positionOf(startPos));
    if (!navAgent) return;
    navAgent->object().setActive(false);
    glm::vec3 from = navAgent->object().transform().position();
    // Starts one unit above the marker: startPos at (3, 0, 7) gives (3, 1, 7). Without startPos
    // the walker sets off from where it already is.
    if (startPos) from = startPos->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
    platform::clock().setTimeScale(1);
    sendWalker(from, true);
}

void footsteps_agent::letsStart123(glm::vec3 start, glm::vec3 end) {
    assignAgent(start);
    if (!navAgent) return;
    navAgent->object().setActive(false);
    // The marker itself is moved, because sendWalker and onFrame both read the goal from endPos.
    if (endPos) endPos->transform().setPosition(end);
    index = 0;
    undoAllFoots();
    sendWalker(start, true);
}

void footsteps_agent::letsStart(glm::vec3 end) {
    platform::clock().setTimeScale(10);
    const LevelStart* level = LevelStart::current.get();
    // With no current level or vehicle start, startPos keeps its place and the trail begins there.
    if (startPos && level && level->vehicleStart())
        startPos->transform().setPosition(level->vehicleStart()->transform().position() + offsetPlayerPosition);
    assignAgent(positionOf(startPos));
    if (!navAgent) return;
    navAgent->object().setActive(false);
    if (endPos) endPos->transform().setPosition(end);
    index = 0;
    undoAllFoots();
    sendWalker(positionOf(startPos), true);
}

// Reuses the walker chosen earlier without looking at listAgents again, so an assignment must have
// come first.
void footsteps_agent::myStart() {
    platform::clock().setTimeScale(10);
    if (!navAgent) {
        platform::logError("footsteps_agent on " + object().path() + ": myStart before any walker was assigned");
        return;
    }
    navAgent->object().setActive(false);
    index = 0;
    undoAllFoots();
    // The walker stays stopped if it was: myStart does not resume it.
    sendWalker(positionOf(startPos), false);
}

// Applies to the current walker only; assignAgent does not carry the speed over to the next one.
void footsteps_agent::setSpeed(float spd) {
    if (navAgent) navAgent->speed = spd;
}

// Sets the two ends without sending the walker: endPos at once, startPos when Kel5 finds a level.
void footsteps_agent::goToThisTransform123(platform::SceneObject* TT) {
    endPos = TT;
    startRoutine("Kel5", Kel5());
}

platform::Routine footsteps_agent::Kel5() {
    co_await platform::waitUntil([] { return bool(LevelStart::current); });
    startPos = LevelStart::current->playerStart();
}

// Each footprint is due timeF after the one before, not after the frame that placed it: at ten-fold
// speed a frame spans most of timeF, and waiting from frame ends would space the prints wider.
platform::Routine footsteps_agent::placeFootstep() {
    // With timeF 0.25 and frames 0.2 apart, prints due at 0.25, 0.5 and 0.75 land at 0.4, 0.6 and
    // 0.8.
    double due = platform::clock().time() + timeF;
    for (;;) {
        co_await platform::waitSeconds(std::max(0.0, due - platform::clock().time()));
        putDownFootprint();
        index += 1;
        // The floor keeps the due time advancing when timeF is zero or negative.
        due += std::max(timeF, 0.001f);
    }
}

void footsteps_agent::putDownFootprint() {
    if (!navAgent || !binFoots) return;
    const platform::Transform& walker = navAgent->object().transform();
    platform::SceneObject* print = nullptr;
    // With three children, indices 0 to 2 reuse them and index 3 adds a copy, which later trails
    // reuse as the fourth.
    if (index < binFoots->childCount()) {
        print = binFoots->child(index);
    } else if (footTemplate) {
        print = platform::copyObject(*footTemplate, binFoots.get());
    }
    if (!print) return;
    print->setActive(true);
    print->transform().setPosition(walker.position());
    print->transform().setRotation(walker.rotation());
}

void footsteps_agent::onFrame() {
    if (!navAgent || !endPos) return;
    if (glm::distance(navAgent->object().transform().position(), endPos->transform().position()) < kEndDistance) {
        navAgent->stop();
        // placeFootstep loops without an exit of its own, so this is what ends it on arrival.
        stopAllRoutines();  // the trail ends; the footprints placed stay
    }
}

void footsteps_agent::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, navAgent, startPos, endPos, binFoots, footTemplate, timeF, index, listAgents,
                   offsetPlayerPosition);
    d.operation("undoAllFoots", [this] { undoAllFoots(); });
    d.operation("letsStart123", [this] { letsStart123(); });
    d.operation("myStart", [this] { myStart(); });
    d.operation("setSpeed", [this](float spd) { setSpeed(spd); });
    d.operation("goToThisTransform123", [this](platform::SceneObject* TT) { goToThisTransform123(TT); });
    // Passes on the object's position at the time of the call; endPos is moved there and does not
    // follow the object afterwards.
    d.operation("letsStartTo", [this](platform::SceneObject* end) {
        if (end) letsStart(end->transform().position());
    });
}
