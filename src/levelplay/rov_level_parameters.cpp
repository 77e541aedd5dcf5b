// The level record's fields, as scene files set them.
#include "levelplay/rov_level_parameters.h"

// Hands the record's set-up fields to the describer, the same ones the trigger handlers read
// during play; `instance` is left out because onWake sets it.
void RovLevelParameters::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, _haveCutScene, _playerHaveBags, cutSceneTime, _intermediateCutSceneTime, _currentShoppingPoint,
                   _cutScene, _intermediateCutScene, _playerPos, _carPos, _playerPoint, _carPoint, _character, _vehicle,
                   _destination, _playerFootPrints, _vehicleFootPrints, _levelProps, _cartPoint, _cart, _cartInHands,
                   _shoppingPoints, _itemsInCart);
}
