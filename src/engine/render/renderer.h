#pragma once
// What draws an entity: a mesh the front end knows by name ("box", "sphere", "cylinder",
// "quad", "car", ...) with a list of material slots. Switching the component off hides the
// mesh. Skinned figures (the on-foot racer) are plain renderers too: the game only ever
// switches them off, so they need nothing of their own.
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/data/registry.h"
#include "engine/render/material_ref.h"
#include "engine/render/own_material.h"

namespace engine {

class Renderer final : public Component {
 public:
  std::string mesh = "box";

  static void describe(TypeBuilder<Renderer>& t) { t.field("mesh", &Renderer::mesh).field("materials", &Renderer::materials_); }

  // A copy of the slots: change it and hand it back with setMaterials (dressing a racer puts a
  // skin into slots 0 and 1 that way).
  std::vector<MaterialRef> materials() const { return materials_; }
  void setMaterials(std::vector<MaterialRef> materials) { materials_ = std::move(materials); }

  // This renderer's own instance of the material in slot 0, made on the first call by copying
  // the shared one; it then stands in slot 0. Changing it changes only this renderer. A
  // material written into slot 0 later is copied afresh on the next call.
  Material& material() {
    if (materials_.empty()) materials_.emplace_back();
    return own_.in(materials_.front(), *this);
  }
  // Whatever slot 0 holds (this renderer's instance once material() has made one); null when
  // there are no slots. The slot itself, not a copy: what looks at every renderer of a level
  // each frame (the race camera's fade) reads it without touching the count of its holders.
  // It stands for what the slot holds until the slots are next changed.
  const MaterialRef& sharedMaterial() const {
    static const MaterialRef none;
    return materials_.empty() ? none : materials_.front();
  }

 private:
  std::vector<MaterialRef> materials_;
  OwnMaterial own_;
};

}  // namespace engine
