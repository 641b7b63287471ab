#pragma once
// How content names a material: by its entry in the scene file's "materials" section,
//   "materials": {"Red": {"_Color": [1, 0, 0, 1]},
//                 "Water": {"_Color": [0, 0.4, 0.8, 1], "_DeepColor": [0, 0.1, 0.3, 1]}}
// and, in a component's field, "material": "Water" (null for none). Each property is
// [r, g, b] (alpha 1) or [r, g, b, a]. Shared materials are read-only: they belong to the
// parsed scene file and must look the same after every reload; recolouring goes through a
// component's own copy.
#include <memory>
#include <optional>

#include "engine/data/registry.h"
#include "engine/render/material.h"

namespace engine {

using MaterialRef = std::shared_ptr<const Material>;

inline constexpr const char* kMaterialsSection = "materials";

// The reader of one entry of the "materials" section (registered by registerRender).
std::shared_ptr<const void> readMaterial(const std::string& name, const JsonValue& entry, LoadContext& ctx);

template <>
struct FieldTraits<MaterialRef> : PlainFieldTraits<MaterialRef> {
  // An unknown name is reported by the loader with the file and JSON location.
  static std::optional<MaterialRef> load(const JsonValue& v, LoadContext& ctx) {
    if (v.isNull()) return MaterialRef{};
    std::shared_ptr<const void> entry = ctx.resource(v, kMaterialsSection);
    if (!entry) return std::nullopt;
    // Everything in the section was made by readMaterial.
    return std::static_pointer_cast<const Material>(entry);
  }
};

}  // namespace engine
