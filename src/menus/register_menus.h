#pragma once
// Makes the menus' components known to scene files: the back key, the scene-load visibility
// pieces, the enable/disable event lists and the store links.
#include "engine/data/registry.h"

namespace game {

void registerMenus(engine::Registry& registry);

}  // namespace game
