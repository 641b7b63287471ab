/*
 * Builds a small scene in which a test places entities, gives them box colliders or bodies, and
 * then moves time on by hand. The helpers return plain pointers to what the scene made, so a test
 * can go on changing an object between calls to steps.
 */
#pragma once
// A scene with a physics world, stepped one physics step (0.02 s) per frame.
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/internal/mesh_collider.h"
#include "engine/physics/register_physics.h"
#include "engine/physics/rigid_body.h"
#include "support/test_world.h"

namespace physics_testing {

struct PhysicsScene {
  PhysicsScene() { engine::registerPhysics(registry); }

  engine::Scene& scene() { return *world.scene; }
  void steps(int n) { world.run(n, 0.02f); }

  engine::Entity* entity(const std::string& name, engine::Vec3 position, engine::Entity* parent = nullptr) {
    engine::Entity* e = scene().createEntity(name, parent);
    e->setPosition(position);
    return e;
  }
  engine::BoxCollider* box(engine::Entity& e, engine::Vec3 size, engine::Vec3 center = engine::Vec3(0.0f)) {
    auto* b = e.add<engine::BoxCollider>();
    b->setSize(size);
    b->setCenter(center);
    return b;
  }
  // A body added on its own stays kinematic, so this is switched off to let the body fall.
  engine::RigidBody* dynamicBody(engine::Entity& e) {
    auto* b = e.add<engine::RigidBody>();
    b->setKinematic(false);
    return b;
  }

  // Declared before world, which is built from it; members are destroyed in reverse order, so the
  // registry outlives the world.
  engine::Registry registry;
  testing_support::TestWorld world{registry};  // its systems include the physics world
};

}  // namespace physics_testing
