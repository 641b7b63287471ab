/*
 * Reads and writes a material's values by name; the search uses the caller's view as it is, and a
 * key string is built only when a property is added.
 */
#include "engine/render/material.h"

namespace engine {

Vec4 Material::get(std::string_view property) const {
  auto it = properties_.find(property);
  return it == properties_.end() ? Vec4(0.0f) : it->second;
}

void Material::set(std::string_view property, Vec4 value) {
  auto it = properties_.find(property);
  if (it == properties_.end()) properties_.emplace(std::string(property), value);
  else it->second = value;
}

}  // namespace engine
