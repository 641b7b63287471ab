#include "engine/data/field_value_store.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Blocks grow from small (a test scene's few values) to this, a size the game scene fills many
// times over; a value larger than a block gets one of its own.
constexpr std::size_t kFirstBlock = 1024;
constexpr std::size_t kLargestBlock = 64 * 1024;

}  // namespace

FieldValueStore::~FieldValueStore() {
  for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) it->destroy(it->value);
}

void* FieldValueStore::allocate(std::size_t size, std::size_t align) {
  const auto padding = [&](const std::byte* at) {
    return (align - reinterpret_cast<std::uintptr_t>(at) % align) % align;
  };
  if (free_ && padding(free_) + size <= left_) {
    std::byte* at = free_ + padding(free_);
    left_ -= static_cast<std::size_t>(at - free_) + size;
    free_ = at + size;
    return at;
  }
  // new[] aligns as add() needs; the bytes are left unset, each value is made in place.
  const std::size_t grown = blocks_.empty() ? kFirstBlock : std::min(kLargestBlock, reserved_);
  if (size > grown) {
    blocks_.emplace_back(new std::byte[size]);
    reserved_ += size;
    return blocks_.back().get();
  }
  blocks_.emplace_back(new std::byte[grown]);
  reserved_ += grown;
  free_ = blocks_.back().get() + size;
  left_ = grown - size;
  return blocks_.back().get();
}

}  // namespace engine
