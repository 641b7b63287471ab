#pragma once
// A camera that trails its target: every physics step it closes a fixed share of the gap in
// position and in each Euler angle. At its first frame it steps out from under the entity it
// was placed beneath in the level, so that it no longer moves rigidly with it.
#include "engine/objects/component.h"
#include "engine/data/registry.h"
#include "engine/objects/entity.h"

namespace game {

class CustomCameraFollower final : public engine::Component {
 public:
  engine::EntityRef target;
  float smoothSpeed = 0.125f;  // share of the remaining gap covered per physics step

  static void describe(engine::TypeBuilder<CustomCameraFollower>& t);
  void onFirstFrame() override;
  void onPhysicsStep() override;
  // Puts the camera on its target at once; for event lists and buttons.
  void ResetPositionToPlayer();

 private:
  // The target, or null after saying once that there is none.
  engine::Entity* followed();

  bool reportedNoTarget_ = false;
};

}  // namespace game
