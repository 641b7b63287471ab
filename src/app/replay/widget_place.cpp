/*
 * Climbs parent links to turn an entity into child indices and follows such indices back down, so
 * a place only reads back while the roots and children keep their order.
 */
#include "app/replay/widget_place.h"

#include <algorithm>

#include "engine/objects/entity.h"
#include "engine/scene/scene.h"

namespace app::replay {

namespace {

std::uint32_t indexIn(const std::vector<std::unique_ptr<engine::Entity>>& list, const engine::Entity& e) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &e; });
  return static_cast<std::uint32_t>(it - list.begin());
}

}  // namespace

std::vector<std::uint32_t> placeOf(const engine::Entity& entity) {
  std::vector<std::uint32_t> place;
  const engine::Entity* e = &entity;
  // The climb gathers indices from the entity upwards, hence the reverse: child 2 of root 0 is
  // collected as {2, 0} and returned as {0, 2}.
  for (; e->parent(); e = e->parent()) place.push_back(indexIn(e->parent()->children(), *e));
  place.push_back(indexIn(e->scene().roots(), *e));
  std::reverse(place.begin(), place.end());
  return place;
}

engine::Entity* entityAt(const engine::Scene& scene, const std::vector<std::uint32_t>& place) {
  if (place.empty() || place[0] >= scene.roots().size()) return nullptr;
  engine::Entity* e = scene.roots()[place[0]].get();
  // An index past the end gives null, which also stops the walk.
  for (std::size_t i = 1; i < place.size() && e; ++i)
    e = place[i] < e->children().size() ? e->children()[place[i]].get() : nullptr;
  return e;
}

}  // namespace app::replay
