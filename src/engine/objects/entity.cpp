#include "engine/objects/entity.h"

#include "engine/core/internal/clear_in_order.h"
#include "engine/core/log.h"
#include "engine/objects/entity_store.h"

namespace engine {

Entity::Entity(EntityHost& scene, std::string name) : host_(&scene), name_(std::move(name)) {
  scene.objects().add(*this);
}

Entity::Entity(EntityHost& scene, std::string name, ObjectId reserved) : host_(&scene), name_(std::move(name)) {
  scene.objects().bind(*this, reserved);
}

// Entity is final, so `size` is always sizeof(Entity), the store's room.
void* Entity::operator new(std::size_t /*size*/, EntityHost& scene) { return scene.entityStore().take(); }

void Entity::operator delete(void* room, EntityHost& scene) { scene.entityStore().give(room); }

void Entity::operator delete(Entity* e, std::destroying_delete_t) {
  EntityStore& store = e->host_->entityStore();
  e->~Entity();
  store.give(e);
}

// Components go before the entity so that their Refs die first; children go with it. Parts
// never built give their ids back in that same order.
Entity::~Entity() {
  if (unbuiltNode_ >= 0) {
    host_->releaseUnbuilt(unbuiltNode_);
    unbuiltNode_ = -1;
  }
  clearFrontToBack(components_);
  clearFrontToBack(children_);
}

void Entity::buildNow() const { host_->buildUnbuilt(const_cast<Entity&>(*this)); }

void Entity::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  if (parent_ || host_->isRoot(*this)) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Entity::refreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Nothing a walk looks for lies below (an impact effect replayed): whatever it finds stays.
  // Parts built only now are counted by their building, which tells the tree changed.
  if (soughtBelow_ > 0) host_->treeChanged();
  built();
  // Callbacks may switch this entity again; stop as soon as the state we are spreading is stale.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    host_->componentSwitched(*components_[i]);
    if (activeInHierarchy_ != now) return;
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    children_[i]->refreshActive(now);
    if (activeInHierarchy_ != now) return;
  }
}

Entity* Entity::child(std::size_t i) const {
  if (i < children().size()) return children_[i].get();
  host_->log().warning("Entity \"" + path() + "\" has no child " + std::to_string(i) + " (it has " +
                        std::to_string(children_.size()) + ")");
  return nullptr;
}

Entity* Entity::findChild(std::string_view name) const {
  for (const auto& c : children())
    if (c->name_ == name) return c.get();
  return nullptr;
}

Entity* Entity::findPath(std::string_view path) const {
  const Entity* e = this;
  while (e && !path.empty()) {
    auto slash = path.find('/');
    auto part = path.substr(0, slash);
    e = e->findChild(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Entity*>(e);
}

bool Entity::isDescendantOf(const Entity& other) const {
  for (const Entity* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

std::string Entity::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void Entity::setParent(Entity* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  if (newParent == this || (newParent && newParent->isDescendantOf(*this))) {
    host_->log().warning("Cannot move \"" + path() + "\" under its own subtree");
    return;
  }
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();

  std::unique_ptr<Entity> self = host_->detach(*this);
  moved();
  if (newParent) {
    newParent->built();
    newParent->linkChild(std::move(self));
    host_->treeChanged();
  }
  else host_->attachRoot(std::move(self));

  if (keepWorldPose) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1.0f);
    localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    moved();
  }
  refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

void Entity::linkChild(std::unique_ptr<Entity> child) {
  child->parent_ = this;
  if (child->soughtBelow_ != 0) countSought(child->soughtBelow_);
  children_.push_back(std::move(child));
}

void Entity::countSought(int delta) {
  for (Entity* e = this; e; e = e->parent_) e->soughtBelow_ += delta;
}

bool Entity::movedSince(std::uint64_t stamp) const {
  // Nothing at all has moved since: no need to look up the tree.
  if (stamp >= transformClock_) return false;
  for (const Entity* e = this; e; e = e->parent_)
    if (e->moved_ > stamp) return true;
  return false;
}

// A result found to stand is good as of now, so asks until the next move anywhere (the physics
// following the many pieces of one car) need no walk up the tree.
bool Entity::keptStands(std::uint64_t& stamp) const {
  if (stamp == 0 || movedSince(stamp)) return false;
  stamp = transformClock_;
  return true;
}

// Racers, hazards and the physics ask for world poses many times a frame, mostly of entities
// that have not moved since: the last result stands until this entity or one above it moves.
Mat4 Entity::localToWorld() const {
  if (keptStands(worldStamp_)) return world_;
  const Mat4 local = localMatrix();
  world_ = parent_ ? parent_->localToWorld() * local : local;
  worldStamp_ = transformClock_;
  return world_;
}

// Translation * rotation * scale, written out: the rotation's axes scaled, then the position.
Mat4 Entity::localMatrix() const {
  const Mat4 turn = glm::mat4_cast(localRotation_);
  return Mat4(turn[0] * localScale_.x, turn[1] * localScale_.y, turn[2] * localScale_.z, Vec4(localPosition_, 1.0f));
}

// Followers place their entity in world space every frame, under a parent that mostly stands still.
Mat4 Entity::worldToLocal() const {
  if (keptStands(inverseStamp_)) return worldInverse_;
  worldInverse_ = glm::inverse(localToWorld());
  inverseStamp_ = transformClock_;
  return worldInverse_;
}

Vec3 Entity::position() const {
  return parent_ ? Vec3(parent_->localToWorld() * Vec4(localPosition_, 1.0f)) : localPosition_;
}

// Placing an entity where it already is (a coin held on its path, a body at rest) is no move,
// as for the local setters; only the very same bits count, so nothing kept changes at all.
void Entity::setPosition(Vec3 world) {
  const Vec3 local = parent_ ? Vec3(parent_->worldToLocal() * Vec4(world, 1.0f)) : world;
  if (sameBits(local, localPosition_)) return;
  localPosition_ = local;
  moved();
}

// Kept like the world transform, for the same askers.
Quat Entity::rotation() const {
  if (keptStands(rotationStamp_)) return worldRotation_;
  worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
  rotationStamp_ = transformClock_;
  return worldRotation_;
}

void Entity::setRotation(Quat world) {
  const Quat local = unitQuat(parent_ ? glm::inverse(parent_->rotation()) * world : world);
  if (sameBits(local, localRotation_)) return;
  localRotation_ = local;
  moved();
}

Vec3 Entity::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

// A wheel that has stopped still turns by no angle at every step: no move.
void Entity::rotateLocal(Quat turn) {
  const Quat turned = unitQuat(localRotation_ * turn);
  if (sameBits(turned, localRotation_)) return;
  localRotation_ = turned;
  moved();
}

void Entity::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  if (glm::length(axis) < 1e-6f) return;
  Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Entity::lookAt(Vec3 target) {
  Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  setRotation(lookRotation(dir));
}

Component* Entity::addComponent(std::unique_ptr<Component> c) {
  built();
  Component* raw = c.get();
  raw->entity_ = this;
  components_.push_back(std::move(c));
  if (raw->sought_) countSought(1);
  host_->treeChanged();
  host_->componentAdded(*raw);
  return raw;
}

}  // namespace engine
