/*
 * Turns one JSON object of named colours into a Material, or gives null when the entry cannot be
 * read in full.
 */
#include "engine/render/material_ref.h"

#include <string>

namespace engine {

std::shared_ptr<const void> readMaterial(const std::string& name, const JsonValue& entry, LoadContext& ctx) {
  if (!entry.isObject()) {
    ctx.error(entry, "expected a material: an object of named colours, got " + entry.describe());
    return nullptr;
  }
  auto material = std::make_shared<Material>(name);
  // A property that fails does not end the loop: the rest are still read, and then the entry is
  // refused as a whole.
  bool ok = true;
  for (const std::string& property : entry.keys()) {
    std::optional<Vec4> value = FieldTraits<Vec4>::load(entry.get(property), ctx);
    if (value) material->setVector(property, *value);
    else ok = false;
  }
  if (!ok) return nullptr;
  return material;
}

}  // namespace engine
