#pragma once
// Registers every game component type so scene files can name them.
#include "engine/data/registry.h"

namespace game {

void registerGameComponents(engine::Registry& registry);

}  // namespace game
