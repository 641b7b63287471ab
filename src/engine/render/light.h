#pragma once
// The scene's sun: a directional light shining along its entity's +Z.
#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"

namespace engine {

class Light final : public Component {
 public:
  Color color{1.0f};
  float intensity = 1.0f;

  static void describe(TypeBuilder<Light>& t) { t.field("color", &Light::color).field("intensity", &Light::intensity); }

  // The world direction the light travels in.
  Vec3 direction() const { return entity().forward(); }
};

}  // namespace engine
