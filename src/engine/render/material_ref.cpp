#include "engine/render/material_ref.h"

#include <string>

namespace engine {

namespace {

// The entry's own key is the last step of its JSON pointer ("/materials/Red" -> "Red").
std::string entryName(const JsonValue& entry) {
  const std::string& pointer = entry.pointer();
  std::string name;
  for (std::size_t i = pointer.rfind('/') + 1; i < pointer.size(); ++i) {
    if (pointer[i] == '~' && i + 1 < pointer.size() && (pointer[i + 1] == '0' || pointer[i + 1] == '1')) {
      name += pointer[++i] == '0' ? '~' : '/';
    } else {
      name += pointer[i];
    }
  }
  return name;
}

}  // namespace

std::shared_ptr<const void> readMaterial(const JsonValue& entry, LoadContext& ctx) {
  if (!entry.isObject()) {
    ctx.error(entry, "expected a material: an object of named colours, got " + entry.describe());
    return nullptr;
  }
  auto material = std::make_shared<Material>(entryName(entry));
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
