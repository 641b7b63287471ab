#pragma once
// A scene file parsed once: the entity tree, its templates and resources, with every field
// value already checked and converted. Loading or reloading the scene instantiates from it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/registry.h"

namespace engine {

struct ComponentNode {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<FieldSetter> setters;
};

struct EntityNode {
  std::string name;
  std::string tag;
  int layer = 0;
  bool active = true;
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1.0f};
  int parent = -1;  // index of the parent node; -1 for a root
  std::vector<ComponentNode> components;
};

// Nodes in pre-order. A template has exactly one root, node 0; the scene may have several.
struct Prototype {
  std::string name;
  std::vector<EntityNode> nodes;
};

struct SceneAsset {
  std::string file;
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
