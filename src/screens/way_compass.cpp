// Turning the compass arrow: the bearing of the way's next corner from the seen camera's heading.
#include "screens/way_compass.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "screens/shown_way.h"

void WayCompass::onAfterFrame() {
    const ShownWay* finder = ShownWay::current.get();
    const std::vector<platform::Camera*> cameras = platform::Camera::allEnabled();
    platform::SceneObject* target = finder ? finder->target() : nullptr;
    platform::SceneObject* mover = finder ? finder->mover() : nullptr;
    auto* image = object().getComponent<platform::UiImage>();
    showing_ = target && mover && !cameras.empty() && finder->distanceToTarget() >= 0.0f;
    if (image) image->setEnabled(showing_);
    if (!showing_) return;
    // The camera drawn last is the one the player sees; its heading on the ground is "up".
    const glm::vec3 f = cameras.back()->object().transform().rotation() * glm::vec3(0, 0, 1);
    // Along the way the player can go: towards its next corner, round the walls.
    const glm::vec3 d = finder->nextCorner() - mover->transform().position();
    const float heading = std::atan2(f.x, f.z), towards = std::atan2(d.x, d.z);
    bearing_ = glm::degrees(towards - heading);
    bearing_ = std::remainder(bearing_, 360.0f);
    // The arrow sprite points right; widget turns are counter-clockwise.
    if (auto* rect = object().getComponent<platform::UiRect>()) rect->setRotation(90.0f - bearing_);
}
