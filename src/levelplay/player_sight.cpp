// The diagnostic pointer ray: logs the tag under the pointer, pressed or not.
#include "levelplay/player_sight.h"

#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

void PlayerSight::onPhysicsStep() {
    if (!cam1) return;
    platform::Ray ray = cam1->screenPointToRay(platform::input().pointerPosition());
    platform::RaycastHit hit;
    if (!platform::Physics::raycast(ray.origin, ray.direction, hit) || !hit.object) return;
    vision = hit;
    platform::logInfo(hit.object->tag());
}

void PlayerSight::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, eyeSightObject, target, rayLength, myLayer, cam1);
}
