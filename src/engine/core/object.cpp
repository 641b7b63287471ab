#include "engine/core/object.h"

namespace engine {

Object::~Object() {
  if (table_) table_->remove(*this);
}

void ObjectTable::add(Object& o) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = &o;
  o.id_ = {index, slots_[index].generation};
  o.table_ = this;
}

void ObjectTable::remove(Object& o) {
  if (find(o.id_) != &o) return;
  Slot& s = slots_[o.id_.index];
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(o.id_.index);
  o.id_ = {};
  o.table_ = nullptr;
}

}  // namespace engine
