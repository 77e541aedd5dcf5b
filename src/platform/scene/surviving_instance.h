// The long-lived single instance: the first component of its kind to wake keeps the job and
// survives scene loads; a copy that comes with a later (or reloaded) scene removes its object.
#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {

// Call from onWake. Returns false when `self` was a copy and its object is being destroyed.
template <class T>
bool claimSurvivingInstance(Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        self.object().destroy();
        return false;
    }
    instance = &self;
    self.object().surviveLoads();
    return true;
}

}  // namespace platform
