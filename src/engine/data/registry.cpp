/*
 * Looks up component types by name or C++ type, their fields, methods and routines by name, and
 * resource readers by section. A lookup that finds nothing gives null, so callers test the
 * pointer; one that succeeds points at the stored entry, not at a copy.
 */
#include "engine/data/registry.h"

#include <algorithm>

namespace engine {

// Only a type listed in kinds counts; base classes are not worked out here.
bool ComponentType::is(std::type_index t) const {
  return std::find(kinds.begin(), kinds.end(), t) != kinds.end();
}

// The first field of that name wins.
const FieldInfo* ComponentType::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* ComponentType::method(std::string_view n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

const RoutineInfo* ComponentType::routine(std::string_view n) const {
  for (const auto& r : routines)
    if (r.name == n) return &r;
  return nullptr;
}

const ComponentType* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const Registry::ResourceReader* Registry::resourceReader(std::string_view section) const {
  auto it = sections_.find(section);
  return it == sections_.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::resourceSections() const {
  std::vector<std::string> out;
  for (const auto& [name, reader] : sections_) out.push_back(name);
  return out;
}

}  // namespace engine
