/*
 * Passes a body's state changes on to the scene's PhysicsWorld. Enabling joins the world,
 * disabling leaves it, and a flag changed through its setter rebuilds the body. In a scene without
 * a PhysicsWorld the setters still store their flag.
 */
#include "engine/physics/rigid_body.h"

#include <sstream>

#include "engine/objects/entity.h"
#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "engine/physics/internal/physics_world.h"

namespace engine {

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
  t.field("isKinematic", &RigidBody::isKinematic)
      .field("useGravity", &RigidBody::useGravity)
      .field("mass", &RigidBody::mass)
      .method("setUseGravity", &RigidBody::setUseGravity);
}

void RigidBody::setKinematic(bool on) {
  if (isKinematic == on) return;
  isKinematic = on;
  rebuild();
}

void RigidBody::setUseGravity(bool on) {
  // Repeating the current value costs no rebuild.
  if (useGravity == on) return;
  useGravity = on;
  rebuild();
}

void RigidBody::setVelocity(Vec3 linear, Vec3 angular) {
  if (auto* world = scene().system<PhysicsWorld>()) world->setVelocity(*this, linear, angular);
}

void RigidBody::onEnable() {
  // The negated test also catches a NaN mass, which `mass <= 0` would miss. The body joins the
  // world regardless.
  if (!(mass > 0.0f)) {
    std::ostringstream text;
    text << "RigidBody on \"" << entity().path() << "\" has mass " << mass << "; it moves as if it weighed 1";
    log().warning(text.str());
  }
  if (auto* world = scene().system<PhysicsWorld>()) world->join(*this);
}

void RigidBody::onDisable() {
  if (auto* world = scene().system<PhysicsWorld>()) world->leave(*this);
}

void RigidBody::rebuild() {
  if (auto* world = scene().system<PhysicsWorld>()) world->rebuild(*this);
}

}  // namespace engine
