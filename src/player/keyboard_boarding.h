// Boarding by key, for trying the vehicles outside a level: the board button (E) next to a car or
// motorbike puts the walking character at its wheel, with the driving camera behind it; the same
// button again lets the character out beside it.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/scene.h"

class KeyboardBoarding : public platform::Component {
    MALLDAY_COMPONENT(KeyboardBoarding)
public:
    platform::Ref<platform::SceneObject> character;              // the walking character
    std::vector<platform::Ref<platform::SceneObject>> vehicles;  // each with a VehicleAxisInput
    platform::Ref<platform::SceneObject> walkCamera;             // its Camera draws while walking
    platform::Ref<platform::SceneObject> driveCamera;  // its Camera draws while driving; it follows the vehicle
    std::string boardButton = "Board";                 // a named input; defined with the E key when missing
    float boardDistance = 3.5f;                        // metres from the vehicle's origin within which E boards

    platform::SceneObject* driving() const { return driving_.get(); }
    // The vehicle within boardDistance of the character nearest to it, if any.
    platform::SceneObject* vehicleInReach() const;
    void board(platform::SceneObject& vehicle);
    void getOut();

    void onWake() override;
    void onFrame() override;
    void describe(platform::Describer& d) override;

private:
    void setDriving(platform::SceneObject& vehicle, bool on);
    platform::Ref<platform::SceneObject> driving_;
};
