#pragma once
// A body the physics world moves. A kinematic body follows its entity (our car models are
// authored that way, so a car rides along with its racer until it falls apart); a dynamic one
// falls under gravity, collides, and moves its entity in world space.
//
// Its shape is made of the solid box colliders on the same entity. Without one it is a point
// mass: it still falls, but touches nothing. Trigger and mesh colliders on its entity stay
// apart from it (a mesh is always static; a trigger follows the entity).
// Its centre of mass is the entity's origin.
#include "engine/core/math.h"
#include "engine/objects/component.h"

namespace engine {

template <class T>
class TypeBuilder;

class RigidBody : public Component {
 public:
  bool isKinematic = true;
  bool useGravity = true;
  float mass = 1.0f;  // read when the body joins the world; a mass of 0 or less moves as 1

  static void describe(TypeBuilder<RigidBody>& t);

  // Both take effect at once (event lists may call setUseGravity). A kinematic body made dynamic
  // starts from where its entity is, at rest; a dynamic body made kinematic stops dead and
  // follows its entity again.
  void setKinematic(bool on);
  void setUseGravity(bool on);
  // Sets a falling body moving: `linear` in world units per second, `angular` in radians per
  // second about world axes. A kinematic body (it follows its entity) or one outside the world
  // is left as it is.
  void setVelocity(Vec3 linear, Vec3 angular);

  void onEnable() override;
  void onDisable() override;

 private:
  void rebuild();
};

}  // namespace engine
