#pragma once
// A scene file parsed once: the entity tree, its templates and resources, with every field
// value already checked and converted. Loading or reloading the scene instantiates from it.
// The game scene has tens of thousands of entities, components and field values, kept for the
// whole run: each prototype holds them in three flat lists, a node naming its run of
// components and a component its run of values, and the values themselves lie in the asset's
// one store.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/field_value_store.h"
#include "engine/data/name_pool.h"
#include "engine/data/registry.h"

namespace engine {

// A value read for one field of a component, kept in the asset's store.
struct FieldValue {
  const FieldInfo* field = nullptr;
  const void* value = nullptr;
};

struct ComponentNode {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::uint32_t firstValue = 0;  // its values: Prototype::values[firstValue, +valueCount)
  std::uint32_t valueCount = 0;
};

struct EntityNode {
  std::string_view name;  // kept in the asset's name pool
  std::string_view tag;
  int layer = 0;
  bool active = true;
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1.0f};
  int parent = -1;  // index of the parent node; -1 for a root
  std::uint32_t firstComponent = 0;  // its components: Prototype::components[firstComponent, +componentCount)
  std::uint32_t componentCount = 0;
};

// Nodes in pre-order. A template has exactly one root, node 0; the scene may have several.
struct Prototype {
  std::string name;
  std::vector<EntityNode> nodes;
  std::vector<ComponentNode> components;
  std::vector<FieldValue> values;

  std::span<const ComponentNode> componentsOf(const EntityNode& node) const {
    return std::span(components).subspan(node.firstComponent, node.componentCount);
  }
  std::span<const ComponentNode> componentsOf(std::size_t node) const { return componentsOf(nodes[node]); }
  // Sets every field the content gave the component `c` was built from.
  void setFields(const ComponentNode& from, Component& c, const BuildContext& build) const {
    for (const FieldValue& v : std::span(values).subspan(from.firstValue, from.valueCount)) v.field->set(c, v.value, build);
  }
};

struct SceneAsset {
  std::string file;
  // The names and field values of the scene and of every template; go after them.
  NamePool names;
  FieldValueStore values;
  Prototype scene;
  std::map<std::string, std::unique_ptr<Prototype>, std::less<>> templates;
  // section -> name -> resource, read by the registry's resource readers
  std::map<std::string, std::map<std::string, std::shared_ptr<const void>, std::less<>>, std::less<>> resources;

  const Prototype* findTemplate(std::string_view name) const {
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : it->second.get();
  }
};

}  // namespace engine
