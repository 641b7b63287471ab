/*
 * Hands out and takes back the slots that object ids name. Free ids form one stack in which single
 * entries and whole runs lie on each other, and new slots are made only when that stack is empty.
 * An id is first reserved, then bound to its object, and removal puts it back on the stack with
 * the next generation.
 */
#include "engine/objects/object.h"

#include <algorithm>

namespace engine {

Object::~Object() {
  if (table_) table_->remove(*this);
}

void ObjectTable::freeSlot(std::uint32_t index) {
  Slot& s = slots_[index];
  // Worked out before the slot is overwritten, because it needs the old generation.
  const ObjectId freed = next({index, s.generation});
  s = {nullptr, freed.generation};
  free_.push_back(freed);
}

void ObjectTable::add(Object& o) { bind(o, reserve()); }

ObjectId ObjectTable::reserve() {
  ObjectId id;
  reserve(std::span<ObjectId>(&id, 1));
  return id;
}

// As many single reserves in a row, without the table's slots being looked at.
void ObjectTable::reserve(std::span<ObjectId> out) {
  std::size_t taken = 0;
  while (taken < out.size()) {
    if (runOnTop()) {
      Run& r = runs_.back();
      const std::size_t n = std::min(out.size() - taken, r.count);
      // With count 3 and order {2, 0, 1}, ids[1] goes out first, then ids[0], then ids[2], each
      // with its next generation.
      for (std::size_t i = 0; i < n; ++i) out[taken + i] = next(r.ids[r.order[r.count - 1 - i]]);
      r.count -= n;
      runIds_ -= n;
      taken += n;
      if (r.count == 0) runs_.pop_back();
      continue;
    }
    // Single entries may be taken only down to where the top run lies; the next pass then reads
    // that run.
    const std::size_t floor = runs_.empty() ? 0 : runs_.back().below;
    const std::size_t n = std::min(out.size() - taken, free_.size() - floor);
    if (n == 0) break;
    for (std::size_t i = 0; i < n; ++i) out[taken + i] = free_[free_.size() - 1 - i];
    free_.resize(free_.size() - n);
    taken += n;
  }
  const std::size_t fresh = out.size() - taken;
  const auto first = static_cast<std::uint32_t>(slots_.size());
  slots_.resize(slots_.size() + fresh);
  for (std::size_t i = 0; i < fresh; ++i) out[taken + i] = {first + static_cast<std::uint32_t>(i), 1};
}

void ObjectTable::releaseRun(const ObjectId* ids, const std::uint32_t* order, std::size_t count) {
  if (count == 0) return;
  runs_.push_back({ids, order, count, free_.size()});
  runIds_ += count;
}

void ObjectTable::settleRuns() {
  if (runs_.empty()) return;
  settling_.clear();
  settling_.reserve(free_.size() + runIds_);
  std::size_t from = 0;
  // With single entries {a, b, c} and a run {x, y} whose below is 2, the list becomes {a, b, x, y,
  // c}, so ids still go out in the same order.
  for (const Run& r : runs_) {
    settling_.insert(settling_.end(), free_.begin() + static_cast<std::ptrdiff_t>(from),
                     free_.begin() + static_cast<std::ptrdiff_t>(r.below));
    from = r.below;
    for (std::size_t i = 0; i < r.count; ++i) settling_.push_back(next(r.ids[r.order[i]]));
  }
  settling_.insert(settling_.end(), free_.begin() + static_cast<std::ptrdiff_t>(from), free_.end());
  free_.swap(settling_);
  runs_.clear();
  runIds_ = 0;
}

// The slot's generation is written here, not when the slot was given back or kept.
void ObjectTable::bind(Object& o, ObjectId reserved) {
  slots_[reserved.index] = {&o, reserved.generation};
  o.id_ = reserved;
  o.table_ = this;
}

void ObjectTable::remove(Object& o) {
  // An object that was never bound, or has already left, has generation 0 and stops here.
  if (find(o.id_) != &o) return;
  freeSlot(o.id_.index);
  ++removals_;
  o.id_ = {};
  o.table_ = nullptr;
}

}  // namespace engine
