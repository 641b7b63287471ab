#pragma once
// References as the loader resolves them: a node of a prototype (the scene or a template) and
// optionally one of its components. Instantiation turns them into live Refs.
namespace engine {

class Entity;
class Component;
class Object;

struct AssetRef {
  enum class Space { Local, Scene };
  Space space = Space::Local;  // Local: inside the prototype being built; Scene: the scene tree
  int node = -1;
  int component = -1;  // -1: the entity itself
};

// Maps asset references to the objects of one instantiation.
class BuildContext {
 public:
  virtual ~BuildContext() = default;
  virtual Entity* entity(const AssetRef& r) const = 0;
  virtual Component* component(const AssetRef& r) const = 0;
};

// Maps objects of a cloned subtree to their copies; anything outside maps to itself.
class CloneMap {
 public:
  virtual ~CloneMap() = default;
  virtual Object* remap(Object* original) const = 0;
};

}  // namespace engine
