#include "engine/core/object.h"

#include <algorithm>

namespace engine {

Object::~Object() {
  if (table_) table_->remove(*this);
}

void ObjectTable::freeSlot(std::uint32_t index) {
  Slot& s = slots_[index];
  const ObjectId freed = next({index, s.generation});
  s = {nullptr, freed.generation};
  free_.push_back(freed);
}

void ObjectTable::add(Object& o) { bind(o, reserve()); }

ObjectId ObjectTable::reserve() {
  if (free_.empty()) {
    slots_.push_back({});
    return {static_cast<std::uint32_t>(slots_.size()) - 1, 1};
  }
  const ObjectId id = free_.back();
  free_.pop_back();
  return id;
}

// As many single reserves in a row, without the table's slots being looked at.
void ObjectTable::reserve(std::span<ObjectId> out) {
  const std::size_t fromFree = std::min(out.size(), free_.size());
  for (std::size_t i = 0; i < fromFree; ++i) out[i] = free_[free_.size() - 1 - i];
  free_.resize(free_.size() - fromFree);
  const std::size_t fresh = out.size() - fromFree;
  const auto first = static_cast<std::uint32_t>(slots_.size());
  slots_.resize(slots_.size() + fresh);
  for (std::size_t i = 0; i < fresh; ++i) out[fromFree + i] = {first + static_cast<std::uint32_t>(i), 1};
}

// The slot's generation is written here, not when the slot was given back or kept.
void ObjectTable::bind(Object& o, ObjectId reserved) {
  slots_[reserved.index] = {&o, reserved.generation};
  o.id_ = reserved;
  o.table_ = this;
}

void ObjectTable::remove(Object& o) {
  if (find(o.id_) != &o) return;
  freeSlot(o.id_.index);
  o.id_ = {};
  o.table_ = nullptr;
}

}  // namespace engine
