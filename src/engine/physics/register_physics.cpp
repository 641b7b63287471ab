/*
 * Hands the physics component types to the registry under their text names, giving Collider as a
 * second type for both colliders.
 */
#include "engine/physics/register_physics.h"

#include "engine/data/registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/internal/mesh_collider.h"
#include "engine/physics/rigid_body.h"

namespace engine {

void registerPhysics(Registry& registry) {
  registry.add<RigidBody>("RigidBody");
  registry.add<BoxCollider, Collider>("BoxCollider");
  registry.add<MeshCollider, Collider>("MeshCollider");
}

}  // namespace engine
