#include "garage/register_garage.h"

#include "garage/characters.h"

namespace game {

void registerGarage(engine::Registry& registry) {
  registry.add<Characters>("Characters");
  registry.add<SuperCarScript>("SuperCarScript");
}

}  // namespace game
