#pragma once
// A cannon that fires a ball along the ball's own flight path. The cannon's animation (or an
// event list) calls ThrowCannon to launch and ShowCannonImpace when the ball lands.
#include "engine/objects/component.h"
#include "engine/data/registry.h"
#include "engine/objects/entity.h"

namespace game {

class CannonObstacle final : public engine::Component {
 public:
  engine::EntityRef CannonBall;
  engine::EntityRef CannonImpact;

  static void describe(engine::TypeBuilder<CannonObstacle>& t);
  void ThrowCannon();
  void ShowCannonImpace();

 private:
  bool reportedNoBall_ = false;
  bool reportedNoImpact_ = false;
};

}  // namespace game
