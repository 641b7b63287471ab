#pragma once
// Makes the garage known to content: the catalogue ("Characters", "SuperCarScript") and the
// car shop ("CarShopScript", "ShopCarInfo").
#include "engine/data/registry.h"

namespace game {

void registerGarage(engine::Registry& registry);

}  // namespace game
