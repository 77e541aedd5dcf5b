// The level record's fields, as scene files set them.
#include "levelplay/rov_level_parameters.h"

void RovLevelParameters::describe(platform::Describer& d) {
    d.field("_haveCutScene", _haveCutScene);
    d.field("_playerHaveBags", _playerHaveBags);
    d.field("cutSceneTime", cutSceneTime);
    d.field("_intermediateCutSceneTime", _intermediateCutSceneTime);
    d.field("_currentShoppingPoint", _currentShoppingPoint);
    d.field("_cutScene", _cutScene);
    d.field("_intermediateCutScene", _intermediateCutScene);
    d.field("_playerPos", _playerPos);
    d.field("_carPos", _carPos);
    d.field("_playerPoint", _playerPoint);
    d.field("_carPoint", _carPoint);
    d.field("_character", _character);
    d.field("_vehicle", _vehicle);
    d.field("_destination", _destination);
    d.field("_playerFootPrints", _playerFootPrints);
    d.field("_vehicleFootPrints", _vehicleFootPrints);
    d.field("_levelProps", _levelProps);
    d.field("_cartPoint", _cartPoint);
    d.field("_cart", _cart);
    d.field("_cartInHands", _cartInHands);
    d.field("_shoppingPoints", _shoppingPoints);
    d.field("_itemsInCart", _itemsInCart);
}
