#pragma once
// Impact effects (dust, sparks) play from the start each time their entity is switched on, so
// an impact replays one by switching it off and at once on again.
#include "engine/objects/entity.h"

namespace game {

inline void replayEffect(engine::Entity& effect) {
  effect.setActive(false);
  effect.setActive(true);
}

}  // namespace game
