/*
 * Hands a component a material it can change alone: the slot's material is copied once and the
 * copy takes its place in the slot.
 */
#include "engine/render/own_material.h"

#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/core/log.h"
#include "engine/data/registry.h"

namespace engine {

Material& OwnMaterial::in(MaterialRef& slot, const Component& owner) {
  // Pointers are compared, not contents, so even an equal-looking replacement is copied afresh.
  if (own_ && slot == own_) return *own_;
  if (slot) {
    own_ = std::make_shared<Material>(*slot);
  } else {
    const std::string type = owner.type() ? owner.type()->name : std::string("Component");
    owner.log().warning(type + " on \"" + owner.entity().path() + "\" has no material; it gets a blank one");
    own_ = std::make_shared<Material>();
  }
  slot = own_;
  return *own_;
}

}  // namespace engine
