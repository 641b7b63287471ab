#include "engine/physics/trigger_search.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/physics/box_overlap.h"
#include "engine/physics/collider.h"
#include "engine/physics/trigger_contacts.h"

namespace engine {
namespace {

// The collider a contact belongs to. Each collider's shape carries its collider; contacts
// with a part of a body's compound shape or with one triangle of a mesh come wrapped in that
// part, so the owner is found by walking up to the first shape that has one.
Collider* colliderOf(const btCollisionObjectWrapper* w) {
  for (; w; w = w->m_parent)
    if (void* owner = w->getCollisionShape()->getUserPointer()) return static_cast<Collider*>(owner);
  return nullptr;
}

// Gathers the colliders of one object that overlap one trigger.
class OverlapQuery final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapQuery(const btCollisionObject& trigger, const Entity& owner) : trigger_(trigger), owner_(owner) {}

  bool needsCollision(btBroadphaseProxy*) const override { return true; }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() >= 0.0f) return 0.0f;  // near, but not overlapping
    Collider* other = colliderOf(a->getCollisionObject() == &trigger_ ? b : a);
    if (other && &other->entity() != &owner_ && std::find(found.begin(), found.end(), other) == found.end())
      found.push_back(other);
    return 0.0f;
  }

  std::vector<Collider*> found;

 private:
  const btCollisionObject& trigger_;
  const Entity& owner_;
};

// Which colliders of `other` overlap the trigger, when boxes alone can tell: false (and
// nothing written) when a pair is too near touching, or a shape is not a box.
bool quickFinding(const btCollisionObject& trigger, const btCollisionObject& other, const Entity& owner,
                  std::vector<Collider*>& found) {
  if (trigger.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  const auto& triggerBox = *static_cast<const btBoxShape*>(trigger.getCollisionShape());
  const btCollisionShape* shape = other.getCollisionShape();
  const auto overlapping = [&](const btCollisionShape& s, const btTransform& pose, bool& sure) {
    const BoxOverlap o = classifyBoxes(triggerBox, trigger.getWorldTransform(), static_cast<const btBoxShape&>(s), pose);
    sure = o != BoxOverlap::Unsure;
    return o == BoxOverlap::Overlapping;
  };
  const auto add = [&](const btCollisionShape& s) {
    auto* c = static_cast<Collider*>(s.getUserPointer());
    if (c && &c->entity() != &owner) found.push_back(c);
  };
  bool sure = false;
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    if (overlapping(*shape, other.getWorldTransform(), sure)) add(*shape);
    if (!sure) found.clear();
    return sure;
  }
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
  const auto& compound = *static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    const btCollisionShape& child = *compound.getChildShape(i);
    if (child.getShapeType() != BOX_SHAPE_PROXYTYPE) sure = false;
    else if (overlapping(child, other.getWorldTransform() * compound.getChildTransform(i), sure)) add(child);
    if (!sure) {
      found.clear();
      return false;
    }
  }
  return true;
}

// Whether two objects' boxes in the world touch. The slack is the distance within which the
// contact search counts shapes as near, so no pair it could call overlapping is passed over.
bool boxesTouch(const TriggerSearch::Memory& a, const TriggerSearch::Memory& b) {
  const btScalar slack = gContactBreakingThreshold;
  return a.low.x() <= b.high.x() + slack && b.low.x() <= a.high.x() + slack &&  //
         a.low.y() <= b.high.y() + slack && b.low.y() <= a.high.y() + slack &&  //
         a.low.z() <= b.high.z() + slack && b.low.z() <= a.high.z() + slack;
}

}  // namespace

void TriggerSearch::add(btCollisionObject& object, const Entity& owner, Collider* trigger, Memory& memory) {
  const btTransform& pose = object.getWorldTransform();
  const bool moved = memory.build != object.getUserIndex() || !(memory.pose == pose);
  if (moved) {
    memory.build = object.getUserIndex();
    memory.pose = pose;
    object.getCollisionShape()->getAabb(pose, memory.low, memory.high);
  } else {
    stillBuilds_.push_back(memory.build);
  }
  const Seen seen{&object, &owner, trigger, &memory, moved};
  all_.push_back(seen);
  if (moved) moved_.push_back(seen);
}

void TriggerSearch::search(TriggerContacts& contacts) {
  std::sort(stillBuilds_.begin(), stillBuilds_.end());
  // Whether two shapes overlap needs no contact faces: the face-clipping search that lets a
  // falling part land flat costs many times more, above all for a coin lying on the road.
  auto& dispatch = world_.getDispatchInfo();
  const bool faceClipping = dispatch.m_enableSatConvex;
  dispatch.m_enableSatConvex = false;
  for (const Seen& s : all_)
    if (s.trigger) search(s, contacts);
  dispatch.m_enableSatConvex = faceClipping;
  all_.clear();
  moved_.clear();
  stillBuilds_.clear();
}

// A trigger that stood still keeps what it found of every object that stood still too, and
// tests only the objects that moved; a trigger that moved tests every object its box touches.
void TriggerSearch::search(const Seen& trigger, TriggerContacts& contacts) {
  Memory& memory = *trigger.memory;
  next_.clear();
  if (!trigger.moved)
    for (Memory::Finding& f : memory.findings)
      if (stillThere(f.otherBuild)) next_.push_back(std::move(f));
  for (const Seen& other : trigger.moved ? all_ : moved_) {
    if (other.object == trigger.object || !boxesTouch(memory, *other.memory)) continue;
    next_.push_back({other.memory->build, {}});
    test(trigger, other, next_.back().colliders);
  }
  for (const Memory::Finding& f : next_)
    for (Collider* c : f.colliders) contacts.overlap(*trigger.trigger, *c);
  memory.findings.swap(next_);
}

bool TriggerSearch::stillThere(int build) const {
  return std::binary_search(stillBuilds_.begin(), stillBuilds_.end(), build);
}

void TriggerSearch::test(const Seen& trigger, const Seen& other, std::vector<Collider*>& found) {
  if (quickFinding(*trigger.object, *other.object, *trigger.owner, found)) return;
  OverlapQuery query(*trigger.object, *trigger.owner);
  world_.contactPairTest(trigger.object, other.object, query);
  found = std::move(query.found);
}

}  // namespace engine
