#pragma once
// The see-through car a ghost run drives: the drawn parts of a car model and nothing else (no
// body, no collider, no script), so it hits nothing and nothing hits it, each part in a
// see-through copy of its own material. It rides the player's path wherever the run's car
// stood, seated on it as the player's own car is.
#include "app/replay/ghost_run.h"
#include "engine/objects/entity.h"
#include "engine/core/math.h"
#include "engine/objects/object.h"

namespace engine {
class Path;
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

class GhostCar {
 public:
  // Builds the car as a root of `scene` of its own, outside every level.
  GhostCar(engine::Scene& scene, const engine::TemplateRef& model, engine::Ref<engine::Path> path,
           const CarSeat& seat);

  // Null once the scene it was built in is gone.
  engine::Entity* root() const { return root_.get(); }
  void place(GhostPlace at);

 private:
  engine::EntityRef root_;
  engine::Ref<engine::Path> path_;
  std::size_t near_ = 0;  // where on the path's samples the last placement lay
};

}  // namespace app::replay
