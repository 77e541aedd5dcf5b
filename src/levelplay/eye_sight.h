// The shopping tap: at an armed shop stop, a tap on the stop's item puts it into the held cart and
// leads on to the next stop or, after the last, to the destination.
#pragma once

#include <cstdint>

#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

class EyeSight : public platform::Component {
    MALLDAY_COMPONENT(EyeSight)
public:
    // Taps count only while set: the character stands in the current stop's "ShopPoint" volume.
    static inline bool rayBool = false;
    static inline bool shopBool = false;  // declared for scenes; unused

    platform::Ref<platform::Camera> cam1;                               // the camera a tap is cast through
    platform::LayerMask requiredLayers = platform::kDefaultCastLayers;  // what a tap ray can hit

    // The ray from cam1 through a screen point (window pixels, top left), against requiredLayers.
    bool castFromScreen(glm::vec2 screenPoint, platform::RaycastHit& hit) const;
    // A tap that hit `item`: true when it was the current stop's shop item and the shop moved on.
    bool takeItem(const platform::SceneObject& item);

    void onPhysicsStep() override;
    void onFrame() override;
    void describe(platform::Describer& d) override;

private:
    void checkTap();
    std::uint64_t steppedInFrame_ = 0;  // the frame count of the last physics step seen
};
