#pragma once
// The water plane of a level. Its material has the surface colour "_Color" and the depth tint
// "_DeepColor" that each level sets.
#include "engine/objects/component.h"
#include "engine/data/registry.h"
#include "engine/render/material_ref.h"
#include "engine/render/own_material.h"

namespace engine {

class WaterSurface final : public Component {
 public:
  static void describe(TypeBuilder<WaterSurface>& t) { t.field("material", &WaterSurface::material_); }

  // This surface's own instance of its material, made on the first call by copying the shared
  // one, so tinting one level's water leaves the scene file's material untouched.
  Material& material() { return own_.in(material_, *this); }
  // What the surface draws with: the shared material, or its own instance once it has one.
  MaterialRef sharedMaterial() const { return material_; }

 private:
  MaterialRef material_;
  OwnMaterial own_;
};

}  // namespace engine
