#pragma once
#include "engine/data/registry.h"

namespace game {

// The game controller, the level lists, the lobby widgets and the level set-up.
void registerFlow(engine::Registry& registry);

}  // namespace game
