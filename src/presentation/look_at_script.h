#pragma once
// Keeps its entity facing a target, after everything else has moved in the frame (so it also
// turns while the game is paused).
#include "engine/objects/component.h"
#include "engine/data/registry.h"
#include "engine/objects/entity.h"

namespace game {

class LookAtScript final : public engine::Component {
 public:
  engine::EntityRef Target;

  static void describe(engine::TypeBuilder<LookAtScript>& t);
  void onAfterFrame() override;
};

}  // namespace game
