#include "presentation/custom_camera_follower.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game {

void CustomCameraFollower::describe(engine::TypeBuilder<CustomCameraFollower>& t) {
  t.field("target", &CustomCameraFollower::target)
      .field("smoothSpeed", &CustomCameraFollower::smoothSpeed)
      .method("ResetPositionToPlayer", &CustomCameraFollower::ResetPositionToPlayer);
}

void CustomCameraFollower::onFirstFrame() {
  if (engine::Entity* holder = entity().parent()) entity().setParent(holder->parent(), true);
}

void CustomCameraFollower::onPhysicsStep() {
  engine::Entity* goal = followed();
  if (!goal) return;
  const engine::Vec3 p = entity().position();
  entity().setPosition(p + (goal->position() - p) * std::clamp(smoothSpeed, 0.0f, 1.0f));
  // Each angle on its own and as a plain number: from 350 to 10 degrees the camera swings the
  // long way round, and a factor above 1 overshoots. Designers tuned the rigs with this.
  const engine::Vec3 from = entity().euler();
  const engine::Vec3 to = goal->euler();
  entity().setRotation(engine::quatFromEuler(from + (to - from) * smoothSpeed));
}

void CustomCameraFollower::ResetPositionToPlayer() {
  engine::Entity* goal = followed();
  if (!goal) return;
  entity().setPosition(goal->position());
  entity().setRotation(engine::quatFromEuler(goal->euler()));
}

engine::Entity* CustomCameraFollower::followed() {
  if (!target && !reportedNoTarget_) {
    log().warning("CustomCameraFollower on \"" + entity().path() + "\" has no target to follow");
    reportedNoTarget_ = true;
  }
  return target.get();
}

}  // namespace game
