#pragma once
// A swinging bar: its animation controller takes the sense of the swing from the float
// parameter "Direction" (1, or -1 for a bar set to swing the other way).
#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace engine {
class Animator;
}

namespace game {

class SimpleRotationBarScript final : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  bool ReverseSwing = false;

  static void describe(engine::TypeBuilder<SimpleRotationBarScript>& t);
  void onFirstFrame() override;
};

}  // namespace game
