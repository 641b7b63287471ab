#pragma once
// Who is inside which trigger, from one physics step to the next, and the enter and exit calls
// that follow from it. The world reports this step's overlaps, then delivers: the calls go out
// from a list made beforehand, so they may switch colliders and triggers on and off, or
// destroy entities, without upsetting the list.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/objects/object.h"

namespace engine {

class Collider;

class TriggerContacts {
 public:
  // Each step, for every trigger in the world, one of the two: `other` overlaps `trigger` in
  // the step being finished (called for each other collider it overlaps), or `trigger`
  // overlaps exactly what it did at the last delivery. A trigger not named in a step overlaps
  // nothing.
  void overlap(Collider& trigger, Collider& other);
  void unchanged(const Collider& trigger);
  // Exits (pairs no longer overlapping), then enters (new pairs), to every component on the
  // trigger's entity. A call is dropped if one of its colliders has left the world meanwhile.
  void deliver();
  // The collider left the world: its pairs end without an exit call.
  void forget(const Collider& c);
  void clear();

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Pair {
    Ref<Collider> trigger;
    Ref<Collider> other;
  };
  static std::uint64_t keyOf(ObjectId id) { return (std::uint64_t{id.index} << 32) | id.generation; }
  static Key keyOf(const Pair& p) { return {keyOf(p.trigger.id()), keyOf(p.other.id())}; }
  bool hasLeft(ObjectId id) const;

  struct Entry {
    Key key;
    Pair pair;
  };
  bool inside(const Key& key) const;

  // Plain lists rather than trees: a step may find many pairs anew, and a tree would make
  // and free a node for each.
  std::vector<Entry> inside_;  // as of the last delivery, in key order
  std::vector<Entry> seen_;    // found in the step being finished, in finding order
  std::vector<std::uint64_t> unchanged_;  // triggers that overlap what they did, in naming order
  std::vector<Entry> next_;    // the next inside_, while it is made
  std::vector<std::uint64_t> left_;  // colliders that left the world since the last delivery began
};

}  // namespace engine
