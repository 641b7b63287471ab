#pragma once
// The base of every behaviour attached to an entity. The scene calls the lifecycle hooks in
// the order written down in scene.h; a component never calls them itself.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/objects/object.h"

namespace engine {

class Entity;
class Scene;
class Collider;
class Log;
struct ComponentType;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  Entity& entity() const { return *entity_; }
  // False only before the component is put on an entity.
  bool onEntity() const { return entity_ != nullptr; }
  Scene& scene() const;
  Log& log() const;

  // The component's own switch; hooks onEnable/onDisable run inside this call.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an entity that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // The registered type, when the component was made through the registry.
  const ComponentType* type() const { return type_; }

  // Calls one of this component's registered methods by name after `seconds` of game time.
  void invoke(std::string_view method, float seconds);
  // Starts the registered stepped routine `method`; its first step runs inside this call.
  void startRoutine(std::string_view method);
  // Stops every running routine of this component started under that name.
  void stopRoutine(std::string_view method);
  bool isRoutineRunning(std::string_view method) const;

  // Lifecycle hooks, all optional.
  virtual void onWake() {}       // once, when the entity is first active in the hierarchy
  virtual void onEnable() {}     // each time it becomes active and enabled
  virtual void onFirstFrame() {} // once, before its first per-frame call
  virtual void onPhysicsStep() {}
  virtual void onFrame() {}
  virtual void onAfterFrame() {}
  virtual void onDisable() {}    // each time it stops being active and enabled
  virtual void onDestroy() {}    // once, if it woke
  // Trigger contacts, delivered to the components on the trigger's entity.
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}

 protected:
  struct Sought {};
  explicit Component(Sought) : sought_(true) {}

 private:
  friend class Scene;
  friend class Entity;
  Entity* entity_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool woken_ = false;
  bool live_ = false;        // onEnable ran and onDisable has not
  bool started_ = false;     // onFirstFrame ran
  bool startQueued_ = false; // waiting in the first-frame queue
  bool destroyed_ = false;
  // A kind the scene's walks look for (cameras): whatever holds one counts it, so a change
  // that reaches none of them cannot change what such a walk finds.
  bool sought_ = false;
};

// `c` as a T, or null. A final T is told by the exact type, which costs far less than a cast
// on the scene-wide searches.
template <class T>
T* componentAs(Component* c) {
  if constexpr (std::is_final_v<T>) {
    return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

}  // namespace engine
