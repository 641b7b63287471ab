#pragma once
// Makes the camera rig and the decorative effects known to scene files.
#include "engine/data/registry.h"

namespace game {

void registerPresentation(engine::Registry& registry);

}  // namespace game
