#pragma once
// What overlaps each trigger at the end of a physics step. On a race most of the world stands
// still (the road, the coins, the checkpoints), so the search works from what moved: a pair
// where neither side moved since the last step overlaps exactly as it did, and only pairs
// with a moving side are tested, first by their boxes in the world, then by their shapes.
// Internal to engine/physics (it speaks Bullet).
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <utility>
#include <vector>

#include "engine/objects/object.h"

namespace engine {

class Collider;
class Entity;
class TriggerContacts;

class TriggerSearch {
 public:
  // What the search keeps of one object of the world from one step to the next. It belongs
  // with the object (a new object starts with a new one) and forgets an object it knew
  // when that object's number (its user index) changes.
  struct Memory {
    // Where one box stood in another's frame: its axes and its centre.
    struct Placement {
      double axes[3][3];
      double centre[3];
    };
    struct Finding {
      int otherBuild = 0;  // the number of the object the trigger's box touched
      // What the search keeps of that object: to be read only while no object has left the
      // world since the finding was made (the object and its memory may be gone otherwise).
      const Memory* other = nullptr;
      std::vector<Collider*> colliders;  // those of its colliders that overlap the trigger
      // For a trigger's box and a box (or a body of boxes) told apart or overlapping by
      // their boxes alone: where the other object stood in the trigger's frame then, and how
      // far its points may move from there before the answer must be found again (0: at the
      // next test).
      Placement testedAt;
      double holdsFor = 0.0;
      // For a lone box overlapping the trigger's and turning about one of its own axes (a
      // wheel spinning): the answer holds whatever the turn about that axis while the box's
      // centre moves, and the axis tilts, less than `holdsFor`, reckoned for points within
      // `reach` (0: no such promise).
      struct Spin {
        int axis = -1;
        double reach = 0.0;
        double holdsFor = 0.0;
      } spin;
    };
    // What a trigger searched earlier in this step found of a trigger's box and its own,
    // when their boxes told it for sure: whether two boxes overlap does not depend on which
    // of them asks, so the later trigger takes the answer as its own.
    struct Answer {
      unsigned long step = 0;
      int fromBuild = 0;  // the number of the trigger that found it
      bool overlapping = false;
    };
    int build = 0;
    unsigned long movedAt = 0;  // the step at which it was last seen new or moved
    double reach = -1.0;        // how far its boxes reach from its centre; below 0: not boxes alone
    btTransform pose;
    btVector3 low, high;  // the object's box in the world at `pose`
    std::vector<Finding> findings;  // a trigger's, one per object its box touched
    std::vector<Answer> answers;    // a trigger's, from triggers searched before it
    // A trigger's: the colliders it told the contacts it overlaps, in finding order (none told
    // yet for a new object), so that a step that finds the same need not tell them again.
    bool told = false;
    std::vector<ObjectId> overlapping;
  };

  explicit TriggerSearch(btCollisionWorld& world) : world_(world) {}

  // Each step: every object that may overlap a trigger, with what the search keeps of it and
  // `trigger` set for a trigger's own object; then one search.
  void add(btCollisionObject& object, const Entity& owner, Collider* trigger, Memory& memory);
  // Reports this step's overlaps to `contacts`: for each trigger, one call per overlapping
  // collider, or one saying it overlaps what it did.
  void search(TriggerContacts& contacts);

 private:
  struct Seen {
    btCollisionObject* object;
    const Entity* owner;
    Collider* trigger;
    Memory* memory;
    int order;  // its place in this step's list of objects; triggers are searched in that order
    bool moved;
    btVector3 low, high;  // the object's box in the world, widened by the contact search's reach
  };
  void search(const Seen& trigger, TriggerContacts& contacts);
  bool staysAsItWas(const Seen& trigger) const;
  bool carriedOver(const Memory::Finding& f) const;
  static int widestAxis(const std::vector<Seen>& seen);
  Memory::Finding* lastFinding(Memory& trigger, int build);
  // Finds which colliders of `other` overlap the trigger into `out`; `before` is what the
  // trigger found of it at the last step, if anything. True when the boxes told it for sure.
  bool test(const Seen& trigger, const Seen& other, Memory::Finding* before, Memory::Finding& out);
  bool answered(const Seen& trigger, const Seen& other, Memory::Finding* before, Memory::Finding& out) const;

  btCollisionWorld& world_;
  // This step's objects, and those of them that moved since the last step or are new. Each
  // list is also ordered along the axis the objects spread out most on, by the low end of
  // their boxes, and knows the longest box along it: the objects a box may touch lie in one
  // stretch of that order.
  struct Sweep {
    std::vector<Seen> seen;
    using Order = std::vector<std::pair<btScalar, int>>;
    Order order;  // (low end, index into seen), kept to the next step
    int sortedAlong = -1;
    btScalar longest = 0;
    void sortAlong(int axis);
    Order::const_iterator stretchOf(const Memory& trigger, int axis) const;
  };
  Sweep all_;
  Sweep moved_;
  int axis_ = 0;
  unsigned long step_ = 1;  // the step being searched, counted from 1
  // Whether every object of the last step is still in the world: all but always, and then
  // a finding's other object is known from the finding itself.
  std::size_t known_ = 0;      // objects added this step that were there at the last step
  std::size_t lastCount_ = 0;  // objects added at the last step
  bool noneLeft_ = false;
  std::vector<int> stillBuilds_;  // the numbers of the objects that stood still, sorted, when some left
  std::size_t lastFound_ = 0;  // where in the trigger's last findings the look for the next one starts
  std::vector<Memory::Finding> next_;
  std::vector<ObjectId> overlapping_;
};

}  // namespace engine
