#include "racers/hazards/camera_shake.h"

#include "engine/objects/entity.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/render/camera.h"
#include "engine/sched/routine.h"

namespace game {

namespace {

// Looked up at every step: the level may hand the camera over to another rig meanwhile.
engine::Entity* mainCameraParent(const engine::Scene& scene) {
  engine::Camera* camera = engine::Camera::main(scene);
  return camera ? camera->entity().parent() : nullptr;
}

// The jitter replaces the local x and y outright rather than adding to where the parent rests:
// camera rigs are built with their x and y at 0. Only z is kept.
engine::Routine shakeCameraParent(engine::Component& owner, float duration, float magnitude) {
  engine::Scene& scene = owner.scene();
  engine::Entity* parent = mainCameraParent(scene);
  if (!parent) {
    owner.log().warning("Shake Cam: no main camera with a parent entity to shake");
    co_return;
  }
  const engine::Vec3 rest = parent->localPosition();
  const float z = rest.z;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    const float x = scene.random().range(-1.0f, 1.0f) * magnitude;
    const float y = scene.random().range(-1.0f, 1.0f) * magnitude;
    parent->setLocalPosition({x, y, z});
    elapsed += scene.time().frameTime;
    co_await engine::NextFrame{};
    parent = mainCameraParent(scene);
    if (!parent) {
      owner.log().warning("Shake Cam: the main camera's parent went away during the shake");
      co_return;
    }
  }
  parent->setLocalPosition(rest);
}

}  // namespace

void shakeCam(engine::Component& owner) {
  owner.log().debug("Shake Cam");
  owner.stopRoutine(kShakeRoutine);
  startShake(owner, kImpactShakeDuration, kImpactShakeMagnitude);
}

void startShake(engine::Component& owner, float duration, float magnitude) {
  engine::Scene& scene = owner.scene();
  scene.scheduler().start(owner, kShakeRoutine, shakeCameraParent(owner, duration, magnitude),
                          scene.time().gameTime, scene.time().frameCount);
}

}  // namespace game
