#pragma once
// A scene with a physics world, stepped one physics step (0.02 s) per frame.
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics.h"
#include "engine/physics/rigid_body.h"
#include "support/test_world.h"

namespace physics_testing {

struct PhysicsScene {
  PhysicsScene() {
    engine::registerPhysics(registry);
    world.scene->addSystem(physics);
  }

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
  engine::RigidBody* dynamicBody(engine::Entity& e) {
    auto* b = e.add<engine::RigidBody>();
    b->setKinematic(false);
    return b;
  }

  // The world must outlive the scene: the scene calls it while it is torn down.
  engine::Registry registry;
  engine::PhysicsWorld physics;
  testing_support::TestWorld world{registry};
};

}  // namespace physics_testing
