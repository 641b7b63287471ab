#include "engine/physics/collider.h"

#include "engine/objects/entity.h"
#include "engine/physics/internal/physics_world.h"

namespace engine {

void Collider::setTrigger(bool on) {
  if (isTrigger == on) return;
  PhysicsWorld* world = scene().system<PhysicsWorld>();
  if (world) world->leave(*this);
  isTrigger = on;
  if (world && isActiveAndEnabled()) world->join(*this);
}

// Leaving the world on disable covers destruction too: the scene always switches a component
// off before it destroys it.
void Collider::onEnable() {
  if (auto* world = scene().system<PhysicsWorld>()) world->join(*this);
}

void Collider::onDisable() {
  if (auto* world = scene().system<PhysicsWorld>()) world->leave(*this);
}

void Collider::shapeChanged() {
  if (auto* world = scene().system<PhysicsWorld>()) world->rebuild(*this);
}

}  // namespace engine
