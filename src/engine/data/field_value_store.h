#pragma once
// Where a scene asset keeps the field values it read: tens of thousands of small values (a
// float, a colour, a reference, a short list), laid one after another in a few large blocks
// instead of a heap block each. A value stays where it was put until the store goes.
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class FieldValueStore {
 public:
  FieldValueStore() = default;
  ~FieldValueStore();
  FieldValueStore(const FieldValueStore&) = delete;
  FieldValueStore& operator=(const FieldValueStore&) = delete;

  template <class T>
  const std::remove_cvref_t<T>* add(T&& value) {
    using V = std::remove_cvref_t<T>;
    static_assert(alignof(V) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks are aligned as operator new aligns");
    V* placed = new (allocate(sizeof(V), alignof(V))) V(std::forward<T>(value));
    if constexpr (!std::is_trivially_destructible_v<V>)
      owned_.push_back({placed, [](void* p) { static_cast<V*>(p)->~V(); }});
    return placed;
  }

  // Bytes taken from the system for values, the blocks' unused ends included.
  std::size_t reserved() const { return reserved_; }

 private:
  void* allocate(std::size_t size, std::size_t align);

  struct Owned {
    void* value;
    void (*destroy)(void*);
  };
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* free_ = nullptr;  // the rest of the newest block
  std::size_t left_ = 0;
  std::size_t reserved_ = 0;
  std::vector<Owned> owned_;  // values with a destructor, ended newest first
};

}  // namespace engine
