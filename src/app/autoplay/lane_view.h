#pragma once
// The player's lane as the bot sees it: cut into short steps, with the car's own box standing
// on each step. A hazard that overlaps the box on a step would hit a car whose place on the
// path lies in that step.
#include <algorithm>
#include <cmath>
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

  // Calls `near(step)`, in the order of the steps, for each step whose car box is near enough
  // to `box` to touch it: the middles no farther apart than the two boxes' radii.
  template <class Near>
  void forEachStepNear(const OrientedBox& box, Near&& near) const;

 private:
  // A run of steps in one ball: every car box of the run lies within `reach` of `centre`, so a
  // box farther than that from the centre touches none of them.
  struct Run {
    engine::Vec3 centre{0.0f};
    float reach = 0.0f;
  };
  static constexpr int kRunSteps = 16;

  std::vector<OrientedBox> cars_;
  std::vector<float> radii_;  // each car box's radius
  std::vector<Run> runs_;
};

template <class Near>
void LaneView::forEachStepNear(const OrientedBox& box, Near&& near) const {
  const float radius = box.radius();
  // The runs are passed over with room for rounding, so that every step the exact test below
  // would keep is tested.
  const float room = 0.01f + 1e-4f * (std::abs(box.middle.x) + std::abs(box.middle.y) + std::abs(box.middle.z));
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    if (glm::distance(box.middle, runs_[r].centre) > radius + runs_[r].reach + room) continue;
    const std::size_t end = std::min(cars_.size(), (r + 1) * kRunSteps);
    for (std::size_t i = r * kRunSteps; i < end; ++i)
      if (!(glm::distance(box.middle, cars_[i].middle) > radius + radii_[i])) near(static_cast<int>(i));
  }
}

}  // namespace app
