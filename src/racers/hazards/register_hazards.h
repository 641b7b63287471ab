#pragma once
// Makes the track's hazards and zones known to scene files: trigger zones, care-walk zones,
// hammers, cannons, swinging bars and rotators.
#include "engine/data/registry.h"

namespace game {

void registerHazards(engine::Registry& registry);

}  // namespace game
