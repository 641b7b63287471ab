#pragma once
// Makes the ad controller known to content: "Adcontrol".
#include "engine/data/registry.h"

namespace game {

void registerAds(engine::Registry& registry);

}  // namespace game
