/*
 * Binds the box's centre and size to content fields; the setters store the new value before
 * announcing it through shapeChanged().
 */
#include "engine/physics/box_collider.h"

#include "engine/data/registry.h"

namespace engine {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  describeCollider(t);
  t.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

void BoxCollider::setCenter(Vec3 c) {
  center = c;
  shapeChanged();
}

void BoxCollider::setSize(Vec3 s) {
  size = s;
  shapeChanged();
}

}  // namespace engine
