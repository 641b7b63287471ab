#pragma once
// Where a widget's entity sits in the scene, as child indices down from the scene's roots:
// unlike names, two entities never share a place, and the place reads back to the same entity
// in a scene built and played the same way.
#include <cstdint>
#include <vector>

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace app::replay {

std::vector<std::uint32_t> placeOf(const engine::Entity& entity);
// Null when the scene has nothing at that place.
engine::Entity* entityAt(const engine::Scene& scene, const std::vector<std::uint32_t>& place);

}  // namespace app::replay
