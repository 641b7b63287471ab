#pragma once
// A rotating obstacle whose animation starts t seconds after the obstacle's first frame, so
// that neighbouring rotators can be set out of step. The animator is switched off in the level
// data and switched on here. Switching the obstacle off and on later does not start it again.
#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace engine {
class Animator;
}

namespace game {

class RotatorScript final : public engine::Component {
 public:
  engine::Ref<engine::Animator> Anim;
  float t = 0.0f;

  static void describe(engine::TypeBuilder<RotatorScript>& b);
  void onFirstFrame() override;
  void ActivateAnimatorAfter();
};

}  // namespace game
