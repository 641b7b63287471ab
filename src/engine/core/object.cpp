#include "engine/core/object.h"

namespace engine {

Object::~Object() {
  if (table_) table_->remove(*this);
}

std::uint32_t ObjectTable::takeSlot() {
  if (free_.empty()) {
    slots_.push_back({});
    return static_cast<std::uint32_t>(slots_.size()) - 1;
  }
  const std::uint32_t index = free_.back();
  free_.pop_back();
  return index;
}

void ObjectTable::freeSlot(std::uint32_t index) {
  Slot& s = slots_[index];
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(index);
}

void ObjectTable::add(Object& o) { bind(o, reserve()); }

ObjectId ObjectTable::reserve() {
  const std::uint32_t index = takeSlot();
  return {index, slots_[index].generation};
}

void ObjectTable::bind(Object& o, ObjectId reserved) {
  slots_[reserved.index].object = &o;
  o.id_ = reserved;
  o.table_ = this;
}

void ObjectTable::release(ObjectId reserved) {
  if (this->reserved(reserved)) freeSlot(reserved.index);
}

void ObjectTable::remove(Object& o) {
  if (find(o.id_) != &o) return;
  freeSlot(o.id_.index);
  o.id_ = {};
  o.table_ = nullptr;
}

}  // namespace engine
