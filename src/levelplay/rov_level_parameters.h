// The level set-up record: what a level consists of and how it runs, filled in the scene.
#pragma once

#include <vector>

#include "ambient/level_start.h"
#include "platform/scene/scene.h"

class RovLevelParameters : public platform::Component, public LevelStart {
    MALLDAY_COMPONENT(RovLevelParameters)
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    // The record that woke last: with one level object active, the level being played.
    static inline platform::Ref<RovLevelParameters> instance;

    bool _haveCutScene = false;              // the level ends with _cutScene for cutSceneTime seconds
    bool _playerHaveBags = false;            // the walking character carries shopping bags
    int cutSceneTime = 5;                    // end cut-scene length, whole scaled seconds
    int _intermediateCutSceneTime = 5;       // mid-level cut-scene length, whole scaled seconds
    int _currentShoppingPoint = 0;           // the current shop stop; only grows, one per tapped item
    ObjectRef _cutScene;                     // root of the end cut-scene
    ObjectRef _intermediateCutScene;         // root of the mid-level cut-scene; empty: none
    ObjectRef _playerPos;                    // start pose of the walking character
    ObjectRef _carPos;                       // start pose of the vehicle
    ObjectRef _playerPoint;                  // where the driver gets out (works through its tag)
    ObjectRef _carPoint;                     // boarding point of the vehicle
    ObjectRef _character;                    // the level's walking character
    ObjectRef _vehicle;                      // the level's vehicle, carrying a RovCarTriggerHandler
    ObjectRef _destination;                  // destination marker and volume
    ObjectRef _playerFootPrints;             // walking footstep trail
    ObjectRef _vehicleFootPrints;            // driving footstep trail
    std::vector<ObjectRef> _levelProps;      // entry 0 is hidden when the character boards
    ObjectRef _cartPoint;                    // cart pick-up point; empty: the level has no cart
    ObjectRef _cart;                         // the cart standing at the pick-up point
    ObjectRef _cartInHands;                  // the held cart; child k is where stop k's item lands
    std::vector<ObjectRef> _shoppingPoints;  // shop stops in visiting order
    std::vector<ObjectRef> _itemsInCart;     // item k appears in the cart when stop k is tapped

    platform::SceneObject* playerStart() const override { return _playerPos.get(); }
    platform::SceneObject* vehicleStart() const override { return _carPos.get(); }

    void onWake() override {
        instance = this;
        LevelStart::current = {this, *this};
    }
    void describe(platform::Describer& d) override;
};
