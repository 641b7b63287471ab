#pragma once
// Makes the results screen known to content: "LevelCompleteUIScript".
#include "engine/data/registry.h"

namespace game {

void registerResults(engine::Registry& registry);

}  // namespace game
