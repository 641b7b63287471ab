#pragma once
// The physics of a scene, on Bullet: gravity (0, -9.81, 0), rigid bodies, box and mesh
// colliders (all equally rough: what lands on them soon stops), and triggers. The program creates one, adds it to the scene before the scene is
// loaded, and keeps it alive until the scene is gone (or removes it from the scene first):
// the scene calls it at every physics step and when it is torn down.
//
// Each physics step, after every component's per-step call:
//   1. kinematic bodies and colliders without a body take their entity's pose (they follow);
//   2. the world advances by one step of dt;
//   3. dynamic bodies write their pose back to their entity, in world space, parents first;
//   4. triggers find what overlaps them, and the enter/exit calls go out.
// While a body is dynamic it owns its entity's world pose: moves made by game code in the
// meantime are overwritten at the next step.
// A dynamic body that has lain still for a fifth of a second sleeps (Bullet leaves it out of
// the step) until something that moves touches it, or what it rests on moves away or goes.
// Kinematic bodies and colliders without a body sleep while their entity stands still.
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/scene.h"

namespace engine {

class Collider;
class RigidBody;

class PhysicsWorld final : public SceneSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void physicsStep(float dt) override;
  // The scene was torn down: every body, collider and trigger contact goes.
  void sceneCleared() override;

 private:
  // The physics components join when they become active and enabled, leave when they stop,
  // and ask for a rebuild when a setter changes what they are.
  friend class Collider;
  friend class RigidBody;
  void join(Collider& c);
  void leave(Collider& c);
  void rebuild(Collider& c);
  void join(RigidBody& b);
  void leave(RigidBody& b);
  void rebuild(RigidBody& b);
  void setVelocity(RigidBody& b, Vec3 linear, Vec3 angular);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
