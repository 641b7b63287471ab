#include "engine/objects/entity_store.h"

#include <new>

// Room given back is poisoned in sanitized builds, so a use of an entity after its destruction
// is still reported as it would be on the heap.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define CRASHWAY_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define CRASHWAY_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define CRASHWAY_POISON(p, n) ((void)(p), (void)(n))
#define CRASHWAY_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {
constexpr std::size_t kAlign = alignof(std::max_align_t);
std::size_t roundUp(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }
}  // namespace

EntityStore::EntityStore(std::size_t size) : size_(roundUp(size)) {}

EntityStore::~EntityStore() {
  for (auto& b : blocks_) CRASHWAY_UNPOISON(b.get(), size_ * kPerBlock);
}

void* EntityStore::take() {
  if (free_.empty()) {
    // operator new[] of bytes is aligned for any fundamental type; every room is a multiple of that.
    blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[size_ * kPerBlock]));
    std::byte* block = blocks_.back().get();
    CRASHWAY_POISON(block, size_ * kPerBlock);
    for (std::size_t i = kPerBlock; i-- > 0;) free_.push_back(block + i * size_);
  }
  void* room = free_.back();
  free_.pop_back();
  CRASHWAY_UNPOISON(room, size_);
  return room;
}

void EntityStore::give(void* room) {
  CRASHWAY_POISON(room, size_);
  free_.push_back(room);
}

}  // namespace engine
