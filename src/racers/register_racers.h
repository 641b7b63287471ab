#pragma once
// Makes the racers' components known to scene files: path followers, the speed table holder,
// the collision sound, car bodies and wheels, racers and opponents.
#include "engine/data/registry.h"

namespace game {

void registerRacers(engine::Registry& registry);

}  // namespace game
