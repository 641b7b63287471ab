#include "engine/physics/internal/trigger_search.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "engine/objects/entity.h"
#include "engine/physics/internal/box_overlap.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/trigger_contacts.h"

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

const btBoxShape* boxShape(const btCollisionObject& o) {
  const btCollisionShape* shape = o.getCollisionShape();
  return shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(shape) : nullptr;
}

// How far from the object's centre its boxes reach: a box, or a body made of boxes; below 0
// for any other shape.
double boxesReach(const btCollisionShape& shape) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
    return static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin().length();
  if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return -1.0;
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  double reach = 0.0;
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    const btCollisionShape& child = *compound.getChildShape(i);
    if (child.getShapeType() != BOX_SHAPE_PROXYTYPE) return -1.0;
    reach = std::max(reach, double{compound.getChildTransform(i).getOrigin().length()} +
                                static_cast<const btBoxShape&>(child).getHalfExtentsWithMargin().length());
  }
  return reach;
}

// Which boxes of `other` (a box, or a body made of boxes) overlap the trigger's box, when
// boxes alone can tell: false (and nothing written) when one is too near touching. How long
// the answer holds is the shortest any of its boxes promised.
bool boxesFinding(const btBoxShape& triggerBox, const btCollisionObject& trigger, const btCollisionObject& other,
                  const Entity& owner, std::vector<Collider*>& found, double& holdsFor) {
  holdsFor = INFINITY;
  const auto take = [&](const btBoxShape& box, const btTransform& pose) {
    const BoxTest t = classifyBoxes(triggerBox, trigger.getWorldTransform(), box, pose);
    if (t.overlap == BoxOverlap::Unsure) return false;
    holdsFor = std::min(holdsFor, t.holdsFor);
    auto* c = static_cast<Collider*>(box.getUserPointer());
    if (t.overlap == BoxOverlap::Overlapping && c && &c->entity() != &owner) found.push_back(c);
    return true;
  };
  const btCollisionShape& shape = *other.getCollisionShape();
  bool sure = true;
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    sure = take(static_cast<const btBoxShape&>(shape), other.getWorldTransform());
  } else {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes() && sure; ++i)
      sure = take(static_cast<const btBoxShape&>(*compound.getChildShape(i)),
                  other.getWorldTransform() * compound.getChildTransform(i));
  }
  if (!sure) found.clear();
  return sure;
}

using Placement = TriggerSearch::Memory::Placement;

// `pose` seen from `frame`, worked out in double so that small moves far from the world's
// origin are not lost to rounding.
Placement placementIn(const btTransform& frame, const btTransform& pose) {
  const btMatrix3x3& f = frame.getBasis();
  const btMatrix3x3& p = pose.getBasis();
  const btVector3 shift = pose.getOrigin() - frame.getOrigin();
  Placement out;
  for (int i = 0; i < 3; ++i) {
    out.centre[i] = 0.0;
    for (int k = 0; k < 3; ++k) out.centre[i] += double{f[k][i]} * double{shift[k]};
    for (int j = 0; j < 3; ++j) {
      out.axes[i][j] = 0.0;
      for (int k = 0; k < 3; ++k) out.axes[i][j] += double{f[k][i]} * double{p[k][j]};
    }
  }
  return out;
}

double centreMovedBy(const Placement& a, const Placement& b) {
  double shift = 0.0;
  for (int i = 0; i < 3; ++i) shift += (a.centre[i] - b.centre[i]) * (a.centre[i] - b.centre[i]);
  return std::sqrt(shift);
}

// At most how far a point within `reach` of a box's centre moved from one placement to the
// other: the centre's move plus the turn's (bounded by the change of the axes).
double movedBy(const Placement& a, const Placement& b, double reach) {
  double turn = 0.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) turn += (a.axes[i][j] - b.axes[i][j]) * (a.axes[i][j] - b.axes[i][j]);
  return centreMovedBy(a, b) + std::sqrt(turn) * reach;
}

// How far the object's own axis `k` tilted from one placement to the other.
double axisMovedBy(const Placement& a, const Placement& b, int k) {
  double tilt = 0.0;
  for (int i = 0; i < 3; ++i) tilt += (a.axes[i][k] - b.axes[i][k]) * (a.axes[i][k] - b.axes[i][k]);
  return std::sqrt(tilt);
}

// The object's one box when it is the whole of its shape and sits on the object's own centre
// and axes (a box, or a body of one such box): null otherwise.
const btBoxShape* loneBox(const btCollisionShape& shape) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) return static_cast<const btBoxShape*>(&shape);
  if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return nullptr;
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  if (compound.getNumChildShapes() != 1 || compound.getChildShape(0)->getShapeType() != BOX_SHAPE_PROXYTYPE) return nullptr;
  const btTransform& at = compound.getChildTransform(0);
  if (!at.getOrigin().isZero() || !(at.getBasis() == btMatrix3x3::getIdentity())) return nullptr;
  return static_cast<const btBoxShape*>(compound.getChildShape(0));
}

// The axis a lone box turned about since it was last tested, when it turned on the spot about
// one of its own axes alone (its centre and that axis kept still while the others moved): -1
// otherwise.
int spinAxisBetween(const Placement& then, const Placement& now) {
  constexpr double kKept = 1e-5, kTurned = 1e-3;
  if (centreMovedBy(then, now) > kKept) return -1;
  int kept = -1;
  double most = 0.0;
  for (int k = 0; k < 3; ++k) {
    const double moved = axisMovedBy(then, now, k);
    if (moved < kKept) kept = k;
    most = std::max(most, moved);
  }
  return most > kTurned ? kept : -1;
}

// A promise for a lone box overlapping the trigger's box and spinning about its own axis `k`,
// whatever the spin: every turn of the box holds the box that has the box's extent along `k`
// and, across it, the square inside the circle the turning box always covers; that box
// overlapping the trigger's is the spinning box overlapping it at every turn.
TriggerSearch::Memory::Finding::Spin spinPromise(const btBoxShape& triggerBox, const btTransform& triggerPose,
                                                 const btBoxShape& box, const btTransform& pose, int k) {
  const btVector3 core = box.getHalfExtentsWithoutMargin();
  const int i = (k + 1) % 3, j = (k + 2) % 3;
  btVector3 innerCore;
  innerCore[k] = core[k];
  innerCore[i] = innerCore[j] = std::min(core[i], core[j]) * btScalar(M_SQRT1_2);
  btBoxShape inner(innerCore + btVector3(box.getMargin(), box.getMargin(), box.getMargin()));
  inner.setMargin(box.getMargin());
  const BoxTest t = classifyBoxes(triggerBox, triggerPose, inner, pose);
  if (t.overlap != BoxOverlap::Overlapping || t.holdsFor <= 0.0) return {};
  return {k, double{inner.getHalfExtentsWithMargin().length()}, t.holdsFor};
}

// Whether what a box test found of a pair still holds with the other object now at `now`:
// its points within `reach` moved less than promised, or, for a spinning box, its centre and
// axle did.
bool stillHolds(const TriggerSearch::Memory::Finding& before, const Placement& now, double reach) {
  if (before.holdsFor > 0.0 && movedBy(before.testedAt, now, reach) < before.holdsFor) return true;
  const auto& spin = before.spin;
  return spin.holdsFor > 0.0 &&
         centreMovedBy(before.testedAt, now) + axisMovedBy(before.testedAt, now, spin.axis) * spin.reach < spin.holdsFor;
}

// A finding made afresh fills the list of colliders of the one it replaces, so that a step
// neither makes nor frees lists.
void refill(TriggerSearch::Memory::Finding& fresh, TriggerSearch::Memory::Finding* before) {
  if (!before) return;
  fresh.colliders.swap(before->colliders);
  fresh.colliders.clear();
}

// Whether a trigger's box in the world touches another object's widened one.
bool boxesTouch(const TriggerSearch::Memory& trigger, const btVector3& low, const btVector3& high) {
  return trigger.low.x() <= high.x() && low.x() <= trigger.high.x() && trigger.low.y() <= high.y() &&
         low.y() <= trigger.high.y() && trigger.low.z() <= high.z() && low.z() <= trigger.high.z();
}

}  // namespace

// The axis along which the objects' boxes spread out most.
int TriggerSearch::widestAxis(const std::vector<Seen>& seen) {
  if (seen.empty()) return 0;
  btVector3 low = seen.front().low, high = seen.front().low;
  for (const auto& s : seen) {
    low.setMin(s.low);
    high.setMax(s.low);
  }
  return (high - low).maxAxis();
}

void TriggerSearch::add(btCollisionObject& object, const Entity& owner, Collider* trigger, Memory& memory) {
  const btTransform& pose = object.getWorldTransform();
  const bool known = memory.build == object.getUserIndex();
  if (known) ++known_;
  const bool moved = !known || !(memory.pose == pose);
  if (moved) {
    if (!known) memory.reach = boxesReach(*object.getCollisionShape());
    memory.build = object.getUserIndex();
    memory.movedAt = step_;
    memory.pose = pose;
    object.getCollisionShape()->getAabb(pose, memory.low, memory.high);
  }
  // Widened by the distance within which the contact search counts shapes as near, so that
  // no pair it could call overlapping is passed over.
  const btVector3 slack(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  const Seen seen{&object, &owner, trigger, &memory, static_cast<int>(all_.seen.size()), moved,
                  memory.low - slack, memory.high + slack};
  all_.seen.push_back(seen);
  if (moved) moved_.seen.push_back(seen);
}

// From one step to the next the same objects come in the same order and most stand still,
// so last step's order, with this step's low ends, is all but sorted already: it is put
// right by moving the few objects that moved past others. A step with more or fewer objects,
// or along another axis, sorts afresh. Either way the order is the one sort of the pairs.
void TriggerSearch::Sweep::sortAlong(int axis) {
  longest = 0;
  for (const Seen& s : seen) longest = std::max(longest, s.high[axis] - s.low[axis]);
  if (order.size() != seen.size() || axis != sortedAlong) {
    order.clear();
    for (std::size_t i = 0; i < seen.size(); ++i) order.emplace_back(seen[i].low[axis], static_cast<int>(i));
    std::sort(order.begin(), order.end());
    sortedAlong = axis;
    return;
  }
  for (auto& [low, index] : order) low = seen[static_cast<std::size_t>(index)].low[axis];
  for (std::size_t i = 1; i < order.size(); ++i)
    for (std::size_t k = i; k > 0 && order[k] < order[k - 1]; --k) std::swap(order[k], order[k - 1]);
}

// The first of the objects whose box may reach the trigger's along `axis`: none that comes
// before it in the order does.
TriggerSearch::Sweep::Order::const_iterator TriggerSearch::Sweep::stretchOf(const Memory& trigger, int axis) const {
  return std::lower_bound(order.begin(), order.end(), trigger.low[axis] - longest,
                          [](const std::pair<btScalar, int>& o, btScalar at) { return o.first < at; });
}

void TriggerSearch::search(TriggerContacts& contacts) {
  // Every object is added at every step, so an object of the last step that was not added
  // again has left; a new object is not known.
  noneLeft_ = known_ == lastCount_;
  if (!noneLeft_)
    for (const Seen& s : all_.seen)
      if (!s.moved) stillBuilds_.push_back(s.memory->build);
  std::sort(stillBuilds_.begin(), stillBuilds_.end());
  // Whether two shapes overlap needs no contact faces: the face-clipping search that lets a
  // falling part land flat costs many times more, above all for a coin lying on the road.
  auto& dispatch = world_.getDispatchInfo();
  const bool faceClipping = dispatch.m_enableSatConvex;
  dispatch.m_enableSatConvex = false;
  axis_ = widestAxis(all_.seen);
  all_.sortAlong(axis_);
  moved_.sortAlong(axis_);
  for (const Seen& s : all_.seen)
    if (s.trigger) search(s, contacts);
  dispatch.m_enableSatConvex = faceClipping;
  lastCount_ = all_.seen.size();
  known_ = 0;
  all_.seen.clear();
  moved_.seen.clear();
  stillBuilds_.clear();
  ++step_;
}

// A trigger that stood still keeps what it found of every object that stood still too, and
// tests only the objects that moved; a trigger that moved tests every object its box touches.
void TriggerSearch::search(const Seen& trigger, TriggerContacts& contacts) {
  Memory& memory = *trigger.memory;
  if (staysAsItWas(trigger)) {
    contacts.unchanged(*trigger.trigger);
    return;
  }
  next_.clear();
  lastFound_ = 0;
  if (!trigger.moved)
    for (Memory::Finding& f : memory.findings)
      if (carriedOver(f)) next_.push_back(std::move(f));
  const Sweep& pool = trigger.moved ? all_ : moved_;
  for (auto it = pool.stretchOf(memory, axis_); it != pool.order.end() && it->first <= memory.high[axis_]; ++it) {
    const Seen& other = pool.seen[static_cast<std::size_t>(it->second)];
    if (other.object == trigger.object || !boxesTouch(memory, other.low, other.high)) continue;
    next_.emplace_back();
    Memory::Finding& found = next_.back();
    found.otherBuild = other.memory->build;
    found.other = other.memory;
    Memory::Finding* before = lastFinding(memory, other.memory->build);
    if (answered(trigger, other, before, found)) continue;
    const bool sure = test(trigger, other, before, found);
    if (sure && other.trigger && other.order > trigger.order)
      other.memory->answers.push_back({step_, memory.build, !found.colliders.empty()});
  }
  overlapping_.clear();
  for (const Memory::Finding& f : next_)
    for (const Collider* c : f.colliders) overlapping_.push_back(c->id());
  if (memory.told && overlapping_ == memory.overlapping) {
    contacts.unchanged(*trigger.trigger);
  } else {
    for (const Memory::Finding& f : next_)
      for (Collider* c : f.colliders) contacts.overlap(*trigger.trigger, *c);
    memory.overlapping.swap(overlapping_);
    memory.told = true;
  }
  memory.findings.swap(next_);
  memory.answers.clear();
}

// The answer a trigger searched before this one gave about the two: `other`'s collider when
// they overlap (an answer about two triggers of one entity is empty both ways), and no promise
// for the next step, when `other` answers again.
bool TriggerSearch::answered(const Seen& trigger, const Seen& other, Memory::Finding* before, Memory::Finding& out) const {
  for (const Memory::Answer& a : trigger.memory->answers) {
    if (a.step != step_ || a.fromBuild != other.memory->build) continue;
    if (a.overlapping) {
      refill(out, before);
      out.colliders.push_back(other.trigger);
    }
    out.holdsFor = 0.0;
    return true;
  }
  return false;
}

// What a trigger found of an object that has moved since: it was not carried over. The
// trigger meets the objects in all but the order it met them at the last step, so the look
// starts after the one found last.
TriggerSearch::Memory::Finding* TriggerSearch::lastFinding(Memory& trigger, int build) {
  const std::size_t n = trigger.findings.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = (lastFound_ + k) % n;
    if (trigger.findings[i].otherBuild != build) continue;
    lastFound_ = i + 1;
    return &trigger.findings[i];
  }
  return nullptr;
}

// Whether a trigger that stood still keeps what it found of an object: the object stood still.
bool TriggerSearch::carriedOver(const Memory::Finding& f) const {
  if (noneLeft_) return f.other->movedAt != step_;
  return std::binary_search(stillBuilds_.begin(), stillBuilds_.end(), f.otherBuild);
}

// A trigger that stood still, of which every finding is of an object that stood still and
// whose box no object that moved touches, finds what it found: most of the road's triggers
// at most steps.
bool TriggerSearch::staysAsItWas(const Seen& trigger) const {
  const Memory& memory = *trigger.memory;
  if (trigger.moved || !noneLeft_ || !memory.told || !memory.answers.empty()) return false;
  for (const Memory::Finding& f : memory.findings)
    if (f.other->movedAt == step_) return false;
  for (auto it = moved_.stretchOf(memory, axis_); it != moved_.order.end() && it->first <= memory.high[axis_]; ++it)
    if (boxesTouch(memory, moved_.seen[static_cast<std::size_t>(it->second)].low,
                   moved_.seen[static_cast<std::size_t>(it->second)].high))
      return false;
  return true;
}

bool TriggerSearch::test(const Seen& trigger, const Seen& other, Memory::Finding* before, Memory::Finding& out) {
  const btBoxShape* triggerBox = boxShape(*trigger.object);
  const double reach = triggerBox ? other.memory->reach : -1.0;
  if (reach >= 0.0) {
    // Boxes only: the last answer stands while the other object has moved less, as the
    // trigger sees it, than that answer allowed.
    const Placement now = placementIn(trigger.object->getWorldTransform(), other.object->getWorldTransform());
    if (before && stillHolds(*before, now, reach)) {
      out.colliders = std::move(before->colliders);
      out.testedAt = before->testedAt;
      out.holdsFor = before->holdsFor;
      out.spin = before->spin;
      return true;
    }
    refill(out, before);
    if (boxesFinding(*triggerBox, *trigger.object, *other.object, *trigger.owner, out.colliders, out.holdsFor)) {
      out.testedAt = now;
      // An overlapping lone box found turning about one of its axes since its last test (a
      // wheel in its car's box) may keep turning. (A box of the trigger's own entity is never
      // named, and gets no promise.)
      const btBoxShape* box = out.colliders.empty() ? nullptr : loneBox(*other.object->getCollisionShape());
      const int axis = box && before ? spinAxisBetween(before->testedAt, now) : -1;
      if (axis >= 0)
        out.spin = spinPromise(*triggerBox, trigger.object->getWorldTransform(), *box, other.object->getWorldTransform(), axis);
      return true;
    }
    out.holdsFor = 0.0;
  }
  OverlapQuery query(*trigger.object, *trigger.owner);
  world_.contactPairTest(trigger.object, other.object, query);
  out.colliders = std::move(query.found);
  return false;
}

}  // namespace engine
