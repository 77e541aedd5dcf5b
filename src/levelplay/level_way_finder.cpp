// The level's next target, read from which of its markers are live, handed to the beacon and arrow.
#include "levelplay/level_way_finder.h"

#include <cmath>

#include "ambient/way_beacon.h"
#include "levelplay/rov_level_parameters.h"
#include "levelplay/switch_state.h"
#include "state/kel_constants.h"

namespace {

using platform::SceneObject;

// The first live object under `root` with `tag`, depth first.
SceneObject* liveTagged(SceneObject* root, const char* tag) {
    if (!platform::isPresentAndActive(root)) return nullptr;
    if (root->compareTag(tag)) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (SceneObject* found = liveTagged(root->child(i), tag)) return found;
    return nullptr;
}

}  // namespace

SceneObject* LevelWayFinder::nextTarget(RovLevelParameters& record, bool onFoot) {
    SceneObject* level = &record.object();
    if (onFoot) {
        if (SceneObject* meeting = liveTagged(level, KelConstants::kTagPlayIntermediateCutScene)) return meeting;
        if (platform::isPresentAndActive(record._carPoint.get())) return record._carPoint.get();
        if (record._cartPoint && platform::isPresentAndActive(record._cartPoint.get())) return record._cartPoint.get();
        const int k = record._currentShoppingPoint;
        if (platform::isPresentAndActive(record._cartInHands.get()) && k >= 0 &&
            k < int(record._shoppingPoints.size())) {
            SceneObject* stop = record._shoppingPoints[std::size_t(k)].get();
            if (platform::isPresentAndActive(stop) && platform::isPresentAndActive(stop->child(0)))
                return stop->child(0);
        }
    } else if (SceneObject* getOut = liveTagged(level, KelConstants::kTagPlayerPoint)) {
        return getOut;
    }
    return platform::isPresentAndActive(record._destination.get()) ? record._destination.get() : nullptr;
}

// Whoever is on the move: the walking character while it is shown, else the vehicle in play.
SceneObject* LevelWayFinder::controlled() const {
    SwitchState* switcher = SwitchState::instance.get();
    if (!switcher) return nullptr;
    if (platform::isPresentAndActive(switcher->pCharacter.get())) return switcher->pCharacter.get();
    if (platform::isPresentAndActive(switcher->bike.get())) return switcher->bike.get();
    return platform::isPresentAndActive(switcher->car.get()) ? switcher->car.get() : nullptr;
}

void LevelWayFinder::onAfterFrame() {
    RovLevelParameters* record = RovLevelParameters::instance.get();
    // No way to show outside a level, or while one of its cut-scenes holds the screen.
    if (!record || !platform::isPresentAndActive(&record->object()) ||
        platform::isPresentAndActive(record->_cutScene.get()) ||
        platform::isPresentAndActive(record->_intermediateCutScene.get())) {
        WayBeacon::clear();
        WayArrow::follow(nullptr);
        target_ = nullptr;
        mover_ = nullptr;
        return;
    }
    SceneObject* mover = controlled();
    SwitchState* switcher = SwitchState::instance.get();
    const bool onFoot = switcher && mover && mover == switcher->pCharacter.get();
    mover_ = mover;
    target_ = nextTarget(*record, onFoot);
    WayArrow::follow(mover, mover && !onFoot);
    WayBeacon::show(target_.get());
}

float LevelWayFinder::distanceToTarget() const {
    if (!platform::isPresentAndActive(target_.get()) || !platform::isPresentAndActive(mover_.get())) return -1.0f;
    const glm::vec3 d = target_->transform().position() - mover_->transform().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
}
