#pragma once
// Makes the garage's catalogue known to content: "Characters" and "SuperCarScript".
#include "engine/data/registry.h"

namespace game {

void registerGarage(engine::Registry& registry);

}  // namespace game
