#pragma once
// What entities and components ask of the scene that holds them: their ids and their room,
// the scene's bookkeeping when the tree or a switch changes, and the delayed calls and
// routines started on a component. The scene (engine/scene/scene.h) is the one host. It is
// built over the frame services and the component registry, which themselves work on
// entities and components, so entities and components reach it only through this.
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/object.h"

namespace engine {

class Component;
class Entity;
class EntityStore;
class Log;
class Scene;

class EntityHost {
 public:
  Scene& scene() const { return scene_; }

 protected:
  explicit EntityHost(Scene& self) : scene_(self) {}
  ~EntityHost() = default;
  EntityHost(const EntityHost&) = delete;
  EntityHost& operator=(const EntityHost&) = delete;

 private:
  friend class Entity;
  friend class Component;
  virtual Log& log() const = 0;
  virtual ObjectTable& objects() = 0;
  virtual EntityStore& entityStore() = 0;
  virtual void treeChanged() = 0;
  virtual bool isRoot(const Entity& e) const = 0;
  virtual std::unique_ptr<Entity> detach(Entity& e) = 0;
  virtual void attachRoot(std::unique_ptr<Entity> e) = 0;
  virtual void componentAdded(Component& c) = 0;
  virtual void componentSwitched(Component& c) = 0;
  virtual void buildUnbuilt(Entity& e) = 0;
  virtual void releaseUnbuilt(int node) = 0;
  virtual void delayCall(Component& c, std::string method, float seconds) = 0;
  virtual void startRoutineByName(Component& c, std::string_view method) = 0;
  virtual void stopRoutine(ObjectId owner, std::string_view method) = 0;
  virtual bool isRoutineRunning(ObjectId owner, std::string_view method) const = 0;

  Scene& scene_;
};

}  // namespace engine
