#pragma once
// A box collision volume: centre and size in the entity's local units, so the box grows and
// shrinks with the entity's scale in the world.
#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  Vec3 center{0.0f};
  Vec3 size{1.0f};

  static void describe(TypeBuilder<BoxCollider>& t);

  // Both take effect at once.
  void setCenter(Vec3 c);
  void setSize(Vec3 s);
};

}  // namespace engine
