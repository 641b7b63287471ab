#pragma once
// Entities and components are objects with a generation-checked id. Everything that holds on
// to another object keeps a Ref, which resolves to null once its target has been destroyed,
// so a reload or a timed destroy never leaves a dangling pointer behind.
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  // Leaves the table, so every Ref to this object reads null from now on.
  virtual ~Object();
  ObjectId id() const { return id_; }
  const class ObjectTable* table() const { return table_; }

 private:
  friend class ObjectTable;
  ObjectId id_;
  ObjectTable* table_ = nullptr;
};

// Slots of live objects. Freed slots bump their generation so stale ids miss.
class ObjectTable {
 public:
  void add(Object& o);
  void remove(Object& o);
  // Slots kept for objects that are made later (a switched-off part of the scene built only
  // when needed), so that ids are handed out in the same order as if they had been made now:
  // `out` is filled in that order. A kept slot is not written until its object is bound, so
  // keeping thousands of them costs no walk over the table.
  ObjectId reserve();
  void reserve(std::span<ObjectId> out);
  // Puts `o` into the slot `reserve` kept for it.
  void bind(Object& o, ObjectId reserved);
  // Gives back, as that many single releases would, `count` kept ids whose objects were never
  // made: ids[order[0]] first, then ids[order[1]]... Such a run is read only when its ids are
  // taken again, so `ids` and `order` must stay as they are until settleRuns(). The slots
  // themselves keep an older generation and no object, so every id of them still finds
  // nothing; an id given back carries the next generation.
  void releaseRun(const ObjectId* ids, const std::uint32_t* order, std::size_t count);
  // Copies the runs still given back into the free list, so that what they were read from may change.
  void settleRuns();
  Object* find(ObjectId id) const {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  std::size_t liveCount() const { return slots_.size() - free_.size() - runIds_; }
  // How many objects have left the table so far: while it stands still, no Ref to any of
  // them has turned null.
  std::uint64_t removals() const { return removals_; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  void freeSlot(std::uint32_t index);
  // The id its slot gives out once it is free again.
  static ObjectId next(ObjectId id) { return {id.index, id.generation + 1 == 0 ? 1 : id.generation + 1}; }

  // A run given back by releaseRun: it lies in the free list on top of its first `below`
  // single entries, and its top is ids[order[count - 1]].
  struct Run {
    const ObjectId* ids;
    const std::uint32_t* order;
    std::size_t count;
    std::size_t below;
  };
  bool runOnTop() const { return !runs_.empty() && runs_.back().below == free_.size(); }

  std::vector<Slot> slots_;
  // Freed slots with their next generation, so that taking one needs no look at the slots;
  // the runs lie among them, taken from the top down like the rest.
  std::vector<ObjectId> free_;
  std::vector<Run> runs_;
  std::size_t runIds_ = 0;
  std::vector<ObjectId> settling_;
  std::uint64_t removals_ = 0;
};

// A typed handle. Null when empty or when the target is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { set(target); }
  template <class U>
  Ref(const Ref<U>& other) : table_(other.table_), id_(other.id_) {
    static_assert(std::is_base_of_v<T, U>, "Ref can only widen to a base class");
  }

  T* get() const {
    if (!table_) return nullptr;
    return static_cast<T*>(table_->find(id_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  // Set from a base-class pointer known to be a T (checked by the caller).
  void set(T* target);
  ObjectId id() const { return id_; }

 private:
  template <class U>
  friend class Ref;
  const ObjectTable* table_ = nullptr;
  ObjectId id_;
};

template <class T>
void Ref<T>::set(T* target) {
  if (!target) {
    table_ = nullptr;
    id_ = {};
    return;
  }
  table_ = static_cast<const Object*>(target)->table();
  id_ = target->id();
}

}  // namespace engine
