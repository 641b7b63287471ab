#pragma once
// The base of the collision volumes. A collider is in the physics world while it is enabled
// and its entity is active in the hierarchy; switched off, it collides with nothing, triggers
// nothing, and leaves every trigger it was inside without an exit call.
//
// A trigger collider does not push anything. It tells every component on its own entity when
// another collider starts overlapping it (onTriggerEnter) and when it stops (onTriggerExit),
// once per collider: a racer made of three colliders enters three times. Colliders on the
// trigger's own entity are never reported.
#include "engine/objects/component.h"

namespace engine {

template <class T>
class TypeBuilder;

class Collider : public Component {
 public:
  bool isTrigger = false;

  // Takes effect at once, as if the collider were switched off and on again: it leaves every
  // trigger it was in without an exit call, and overlaps are found afresh at the next step.
  void setTrigger(bool on);

  void onEnable() override;
  void onDisable() override;

 protected:
  Collider() = default;
  template <class T>
  static void describeCollider(TypeBuilder<T>& t) {
    t.field("isTrigger", &Collider::isTrigger);
  }
  // The shape changed (a setter ran): the world rebuilds this collider now.
  void shapeChanged();
};

}  // namespace engine
