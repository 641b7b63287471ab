#pragma once
// The rectangle of a widget. Its position is the entity's own local position, the one the scene
// file's "position", tweens and code already move, so a widget has one place that says where
// it is; RectTransform adds the size the front end lays the widget out with.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/data/registry.h"

namespace engine {

// [width, height].
template <>
struct FieldTraits<Vec2> : PlainFieldTraits<Vec2> {
  static std::optional<Vec2> load(const JsonValue& v, LoadContext& ctx) {
    if (!v.isArray() || v.size() != 2) {
      ctx.error(v, "expected [width, height], got " + v.describe());
      return std::nullopt;
    }
    Vec2 out;
    for (std::size_t i = 0; i < 2; ++i) {
      auto n = FieldTraits<float>::load(v.at(i), ctx);
      if (!n) return std::nullopt;
      out[static_cast<int>(i)] = *n;
    }
    return out;
  }
};

class RectTransform : public Component {
 public:
  static void describe(TypeBuilder<RectTransform>& t) { t.field("size", &RectTransform::size); }

  Vec2 size{100.0f, 100.0f};  // in canvas units

  Vec3 localPosition() const { return entity().localPosition(); }
  void setLocalPosition(Vec3 p) { entity().setLocalPosition(p); }
};

}  // namespace engine
