// The cut-scene character halts at its mark and plays its animation.
#include "levelplay/cut_scene_enemy_trigger_handler.h"

#include "state/kel_constants.h"

void CutSceneEnemyTriggerHandler::onWake() {
    _Anim = object().getComponent<platform::Animator>();
    _Agent = object().getComponent<platform::NavAgent>();
}

void CutSceneEnemyTriggerHandler::onTriggerEnter(platform::SceneObject& other) {
    if (!other.compareTag(KelConstants::kTagPlayAnimation)) return;
    // The agent stops even when the controller lacks the state (which it logs once).
    if (_Agent) _Agent->speed = 0.0f;
    if (_Anim) _Anim->play(_Animation);
}

void CutSceneEnemyTriggerHandler::describe(platform::Describer& d) {
    d.field("_Animation", _Animation);
}
