#pragma once
// An entity of the scene: a name, a tag, a layer, an on/off switch, a transform and ordered
// children, carrying components. Entities are owned by their parent (roots by the scene).
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/objects/entity_host.h"
#include "engine/objects/object.h"

namespace engine {

class Component;
class Scene;

class Entity final : public Object {
 public:
  Entity(EntityHost& scene, std::string name);
  ~Entity() override;
  // An entity lives in its scene's room for entities (entity_store.h): made by the scene with
  // `new (scene) Entity(scene, ...)`, and deleted as any other.
  static void* operator new(std::size_t size, EntityHost& scene);
  static void operator delete(void* room, EntityHost& scene);
  static void operator delete(Entity* e, std::destroying_delete_t);

  Scene& scene() const { return host_->scene(); }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool hasTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  // The entity's own switch, and whether it and all its ancestors are on.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs wake/enable or disable of the affected components inside this call.
  void setActive(bool on);

  // Hierarchy.
  Entity* parent() const { return parent_; }
  std::size_t childCount() const { return children().size(); }
  // Null (and a warning in the log) when i is out of range: scene data may be short.
  Entity* child(std::size_t i) const;
  Entity* findChild(std::string_view name) const;
  // Path of child names separated by '/', relative to this entity.
  Entity* findPath(std::string_view path) const;
  // A new parent (null = scene root). keepWorldPose keeps where the entity is in the world.
  void setParent(Entity* newParent, bool keepWorldPose = true);
  bool isDescendantOf(const Entity& other) const;
  std::string path() const;

  // Local transform.
  Vec3 localPosition() const { return localPosition_; }
  // Setting the value a local transform already has is no change: nothing that follows the
  // entity's pose is told it moved (a hazard's animation holding still between swings).
  void setLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    moved();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) {
    const Quat unit = unitQuat(q);
    if (unit == localRotation_) return;
    localRotation_ = unit;
    moved();
  }
  Vec3 localEuler() const { return eulerFromQuat(localRotation_); }
  void setLocalEuler(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    moved();
  }

  // Every change of a local transform or of a parent is stamped from one clock, so that
  // whatever follows an entity's world pose can tell whether it may have changed since it
  // last looked: true when this entity or one above it changed after `stamp`.
  bool movedSince(std::uint64_t stamp) const;
  static std::uint64_t transformClock() { return transformClock_; }
  // The clock's reading at this entity's own last change (of its local transform or its
  // parent), whatever the entities above it did since: a walk down a subtree that already
  // knows whether the parent moved needs only this, not a walk up the tree for each entity.
  std::uint64_t ownMoveStamp() const { return moved_; }

  // World transform.
  Mat4 localToWorld() const;
  // The local transform as a matrix: the parent's localToWorld times this is the entity's own.
  Mat4 localMatrix() const;
  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 euler() const { return eulerFromQuat(rotation()); }
  // Scale in world space, ignoring skew from rotated non-uniform parents.
  Vec3 lossyScale() const;
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  // Turns by Euler angles about the entity's own axes.
  void rotateLocal(Vec3 degrees) { rotateLocal(quatFromEuler(degrees)); }
  // Turns by a unit quaternion about the entity's own axes.
  void rotateLocal(Quat turn);
  // Turns about a world axis through a world point, moving the position with it.
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  // Turns +Z toward a world point, with world up.
  void lookAt(Vec3 target);

  // Components.
  const std::vector<std::unique_ptr<Component>>& components() const {
    built();
    return components_;
  }
  template <class T>
  T* get() const;
  // On this entity or, failing that, its nearest ancestor that has one.
  template <class T>
  T* getInParent() const;
  // On this entity and its active descendants, in pre-order (this entity even if inactive).
  template <class T>
  std::vector<T*> getInChildren() const;
  // Adds a component; it wakes at once if the entity is active in the hierarchy.
  template <class T, class... Args>
  T* add(Args&&... args);
  Component* addComponent(std::unique_ptr<Component> c);

  const std::vector<std::unique_ptr<Entity>>& children() const {
    built();
    return children_;
  }

 private:
  friend class Scene;
  friend class Component;
  EntityHost& host() const { return *host_; }
  // An entity of the loaded scene that was switched off when the scene was built gets its
  // components and children only when something first needs them.
  Entity(EntityHost& scene, std::string name, ObjectId reserved);
  void built() const {
    if (unbuiltNode_ >= 0) buildNow();
  }
  void buildNow() const;
  void refreshActive(bool parentActive);
  // Puts `child` last under this entity.
  void linkChild(std::unique_ptr<Entity> child);
  // Adds `delta` to the sought components counted by this entity and those above it.
  void countSought(int delta);
  template <class T>
  void collectInChildren(std::vector<T*>& out) const;

  EntityHost* host_;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  Entity* parent_ = nullptr;
  int unbuiltNode_ = -1;  // the scene node whose components and children are still to be built
  // Sought components (component.h) on this entity and below it, among the parts built so far.
  int soughtBelow_ = 0;
  std::vector<std::unique_ptr<Entity>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  inline static std::uint64_t transformClock_ = 0;
  std::uint64_t moved_ = ++transformClock_;
  void moved() { moved_ = ++transformClock_; }
  // The world transform and rotation as last worked out, and the clock's reading when they
  // were last known to stand (0: never).
  mutable Mat4 world_{1.0f};
  mutable std::uint64_t worldStamp_ = 0;
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable std::uint64_t rotationStamp_ = 0;
  // Whether a value kept at `stamp` still stands; if so, `stamp` takes the clock's reading.
  bool keptStands(std::uint64_t& stamp) const;
  // The inverse of the world transform, kept the same way for children placed in world space.
  Mat4 worldToLocal() const;
  mutable Mat4 worldInverse_{1.0f};
  mutable std::uint64_t inverseStamp_ = 0;
};

using EntityRef = Ref<Entity>;

}  // namespace engine

#include "engine/objects/component.h"

namespace engine {

template <class T>
T* Entity::get() const {
  for (const auto& c : components())
    if (auto* t = componentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
T* Entity::getInParent() const {
  for (const Entity* e = this; e; e = e->parent_)
    if (T* t = e->get<T>()) return t;
  return nullptr;
}

template <class T>
void Entity::collectInChildren(std::vector<T*>& out) const {
  for (const auto& c : components())
    if (auto* t = componentAs<T>(c.get())) out.push_back(t);
  for (const auto& ch : children())
    if (ch->activeSelf_) ch->collectInChildren(out);
}

template <class T>
std::vector<T*> Entity::getInChildren() const {
  std::vector<T*> out;
  collectInChildren(out);
  return out;
}

template <class T, class... Args>
T* Entity::add(Args&&... args) {
  return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

}  // namespace engine
