#pragma once
// On a race camera: whatever stands between the camera and the player's car fades, so that the
// car and the hazard ahead of it always show. Every renderer under `Watched` (the level's
// hazards) whose box lies across the line of sight (the line from the camera to a point just
// short of `Target`, widened by `Clearance`) turns its main colour's alpha down to `FadedAlpha`,
// through its own material instance as the colour effects do, and back up once it has moved
// out of the way, each over `FadeSeconds`. So does a part swinging close past the camera
// (`NearCamera`). The car's own parts never fade, and a part the fade did not make see-through
// keeps its colour as it is (a part see-through of its own stays so).
#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/core/math.h"
#include "engine/data/registry.h"
#include "presentation/watched_renderers.h"

namespace game {

class KeepCarInSight final : public engine::Component {
 public:
  engine::EntityRef Target;   // the player's car
  engine::EntityRef Watched;  // what may stand in the way (the level): its renderers and its children's
  float FadedAlpha = 0.2f;
  float FadeSeconds = 0.15f;
  float Clearance = 0.4f;     // world units around the line of sight that must stay clear
  float TargetHeight = 0.5f;  // the point looked at, above the car's origin
  float ShortOfTarget = 1.2f; // a hazard this close to the car is at the car, not in the way
  // A part swinging this close past the camera fades too: so near, it would cover a good part
  // of the screen even when it misses the line to the car.
  float NearCamera = 2.5f;

  static void describe(engine::TypeBuilder<KeepCarInSight>& t);
  // After the cameras have moved: the line of sight of this frame.
  void onAfterFrame() override;

 private:
  void fade(WatchedPart& part, bool inTheWay, float step);

  WatchedRenderers watched_;
};

}  // namespace game
