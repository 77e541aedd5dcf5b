// The level's next target, read from which of its markers are live, handed to the beacon and arrow.
#include "levelplay/level_way_finder.h"

#include "ambient/way_beacon.h"
#include "levelplay/rov_level_parameters.h"
#include "levelplay/switch_state.h"
#include "state/kel_constants.h"

namespace {

using platform::SceneObject;

bool live(const SceneObject* object) { return object && object->activeInHierarchy(); }

// The first live object under `root` with `tag`, depth first.
SceneObject* liveTagged(SceneObject* root, const char* tag) {
    if (!live(root)) return nullptr;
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
        if (live(record._carPoint.get())) return record._carPoint.get();
        if (record._cartPoint && live(record._cartPoint.get())) return record._cartPoint.get();
        const int k = record._currentShoppingPoint;
        if (live(record._cartInHands.get()) && k >= 0 && k < int(record._shoppingPoints.size())) {
            SceneObject* stop = record._shoppingPoints[std::size_t(k)].get();
            if (live(stop) && live(stop->child(0))) return stop->child(0);
        }
    } else if (SceneObject* getOut = liveTagged(level, KelConstants::kTagPlayerPoint)) {
        return getOut;
    }
    return live(record._destination.get()) ? record._destination.get() : nullptr;
}

// Whoever is on the move: the walking character while it is shown, else the vehicle in play.
SceneObject* LevelWayFinder::controlled() const {
    SwitchState* switcher = SwitchState::instance.get();
    if (!switcher) return nullptr;
    if (live(switcher->pCharacter.get())) return switcher->pCharacter.get();
    if (live(switcher->bike.get())) return switcher->bike.get();
    return live(switcher->car.get()) ? switcher->car.get() : nullptr;
}

void LevelWayFinder::onAfterFrame() {
    RovLevelParameters* record = RovLevelParameters::instance.get();
    // No way to show outside a level, or while one of its cut-scenes holds the screen.
    if (!record || !live(&record->object()) || live(record->_cutScene.get()) ||
        live(record->_intermediateCutScene.get())) {
        WayBeacon::clear();
        WayArrow::follow(nullptr);
        return;
    }
    SceneObject* mover = controlled();
    SwitchState* switcher = SwitchState::instance.get();
    const bool onFoot = switcher && mover && mover == switcher->pCharacter.get();
    WayArrow::follow(mover);
    WayBeacon::show(nextTarget(*record, onFoot));
}
