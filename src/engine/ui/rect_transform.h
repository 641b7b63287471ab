#pragma once
// The rectangle of a widget. Its position is the entity's own local position, the one the scene
// file's "position", tweens and code already move, so a widget has one place that says where
// it is; RectTransform adds the size the front end lays the widget out with.
#include <optional>

#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"

namespace engine {

// [width, height].
class RectTransform : public Component {
 public:
  static void describe(TypeBuilder<RectTransform>& t) { t.field("size", &RectTransform::size); }

  Vec2 size{100.0f, 100.0f};  // in canvas units

  Vec3 localPosition() const { return entity().localPosition(); }
  void setLocalPosition(Vec3 p) { entity().setLocalPosition(p); }
};

}  // namespace engine
