#include "engine/core/object.h"

namespace engine {

Object::~Object() {
  if (table_) table_->remove(*this);
}

void ObjectTable::freeSlot(std::uint32_t index) {
  Slot& s = slots_[index];
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;
  free_.push_back({index, s.generation});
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

void ObjectTable::bind(Object& o, ObjectId reserved) {
  slots_[reserved.index].object = &o;
  o.id_ = reserved;
  o.table_ = this;
}

void ObjectTable::release(ObjectId reserved) {
  // The slot still has the id's generation, its object never having been made: the slot is
  // written, not read, which keeps a teardown of thousands of these from waiting on memory.
  std::uint32_t next = reserved.generation + 1;
  if (next == 0) next = 1;
  slots_[reserved.index] = {nullptr, next};
  free_.push_back({reserved.index, next});
}

void ObjectTable::remove(Object& o) {
  if (find(o.id_) != &o) return;
  freeSlot(o.id_.index);
  o.id_ = {};
  o.table_ = nullptr;
}

}  // namespace engine
