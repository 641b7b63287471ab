/*
 * Enters the garage's component classes in the registry under the names content uses, so these
 * strings must match the scene files.
 */
#include "garage/register_garage.h"

#include "garage/car_shop_script.h"
#include "garage/characters.h"
#include "garage/shop_car_info.h"

namespace game {

void registerGarage(engine::Registry& registry) {
  registry.add<Characters>("Characters");
  registry.add<SuperCarScript>("SuperCarScript");
  registry.add<CarShopScript>("CarShopScript");
  registry.add<ShopCarInfo>("ShopCarInfo");
}

}  // namespace game
