// The cut-scene character halts at its mark and plays its animation.
#include "levelplay/cut_scene_enemy_trigger_handler.h"

#include "state/kel_constants.h"

void CutSceneEnemyTriggerHandler::onWake() {
    _anim = object().getComponent<platform::Animator>();
    _agent = object().getComponent<platform::NavAgent>();
}

void CutSceneEnemyTriggerHandler::onTriggerEnter(platform::SceneObject& other) {
    if (!other.compareTag(KelConstants::kTagPlayAnimation)) return;
    // The agent stops even when the controller lacks the state (which it logs once).
    if (_agent) _agent->speed = 0.0f;
    if (_anim) _anim->play(_animation);
}

void CutSceneEnemyTriggerHandler::describe(platform::Describer& d) {
    d.field("_Animation", _animation);  // the key is capitalised after the underscore, the member not
}
