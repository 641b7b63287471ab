#pragma once
// The player's lane as the bot sees it: cut into short steps, with the car's own box standing
// on each step. A hazard that overlaps the box on a step would hit a car whose place on the
// path lies in that step.
#include <vector>

#include "app/autoplay/boxes.h"

namespace engine {
class Entity;
class Path;
}  // namespace engine

namespace app {

// What a hazard can hit of a racer: the boxes of its colliders that carry the racer's own tag
// ("Player"), or of all its colliders when none does.
std::vector<OrientedBox> hittableBoxes(const engine::Entity& racer);

class LaneView {
 public:
  static constexpr float kStep = 0.25f;  // path units

  // Measures the car as it stands now, at `distance` along `path`, from the colliders of its
  // racer entity; a racer without colliders counts as an ordinary car's size.
  LaneView(const engine::Path& path, const engine::Entity& racer, float distance);

  int steps() const { return static_cast<int>(cars_.size()); }
  // The step holding `distance`, kept within the lane.
  int stepAt(float distance) const;
  static float stepStart(int step) { return static_cast<float>(step) * kStep; }
  // The car's box, grown by the bot's safety margins, standing anywhere in `step`.
  const OrientedBox& carOn(int step) const { return cars_[static_cast<std::size_t>(step)]; }

 private:
  std::vector<OrientedBox> cars_;
};

}  // namespace app
