#pragma once
// Makes the physics components known to content: RigidBody, BoxCollider and MeshCollider with
// their fields. Both colliders count as a Collider for references typed that way.
namespace engine {

class Registry;

void registerPhysics(Registry& registry);

}  // namespace engine
