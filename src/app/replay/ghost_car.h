#pragma once
// The see-through car a ghost run drives: the drawn parts of a car model and nothing else (no
// body, no collider, no script), so it hits nothing and nothing hits it, each part in a
// see-through copy of its own material. It rides the player's path wherever the run's car
// stood, seated on it as the player's own car is.
#include <vector>

#include "app/replay/ghost_run.h"
#include "engine/objects/entity.h"
#include "engine/core/math.h"
#include "engine/objects/object.h"

namespace engine {
class Path;
class Renderer;
class Scene;
class TemplateRef;
}  // namespace engine

namespace app::replay {

// How much of a ghost car's colour covers what lies behind it.
inline constexpr float kGhostAlpha = 0.4f;
// How far its colours are taken toward white.
inline constexpr float kGhostPaleness = 0.35f;

// A car model's root pose in its racer's frame (the frame its path follower places).
struct CarSeat {
  engine::Vec3 position{0.0f};
  engine::Quat rotation{1, 0, 0, 0};
  engine::Vec3 scale{1.0f};
};
// Where `car` sits on `racer` now.
CarSeat seatOf(const engine::Entity& car, const engine::Entity& racer);

// The drawn parts of a car model that a see-through car needs to show its shape, biggest
// first. A part that lies within a bigger part's box, give or take a quarter of that box's
// size (a light on the body, a hub or a spoke in a tyre, a bumper along the body, the roof on
// the cabin), is left out: the ghost of a usual car draws a quarter of its parts. So is a
// car's shadow: a ghost casts none.
std::vector<const engine::Renderer*> outlineParts(const engine::Entity& model);

class GhostCar {
 public:
  // Builds the car as a root of `scene` of its own, outside every level.
  GhostCar(engine::Scene& scene, const engine::TemplateRef& model, engine::Ref<engine::Path> path,
           const CarSeat& seat);

  // Null once the scene it was built in is gone.
  engine::Entity* root() const { return root_.get(); }
  // How many parts it draws: the window draws each of them on its own, blended.
  int drawnParts() const { return drawnParts_; }
  void place(GhostPlace at);

 private:
  engine::EntityRef root_;
  engine::Ref<engine::Path> path_;
  std::size_t near_ = 0;  // where on the path's samples the last placement lay
  int drawnParts_ = 0;
};

}  // namespace app::replay
