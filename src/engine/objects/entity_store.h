#pragma once
// Room for a scene's entities. Every reload drops the built part of the scene and builds the
// next one, a thousand entities each way; the general heap serves that many objects of this
// size slowly once a teardown has broken it up, so the scene keeps their room and hands it
// out again, last given back first taken. The room goes with the scene.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class EntityStore {
 public:
  // Rooms of `size` bytes (the entity's), aligned for any fundamental type.
  explicit EntityStore(std::size_t size);
  ~EntityStore();
  EntityStore(const EntityStore&) = delete;
  EntityStore& operator=(const EntityStore&) = delete;

  void* take();
  void give(void* room);

 private:
  static constexpr std::size_t kPerBlock = 64;
  std::size_t size_;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::vector<void*> free_;
};

}  // namespace engine
