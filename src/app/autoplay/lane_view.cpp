/*
 * Cuts a path into quarter-unit steps and stands the car's box on each, so that a hazard's box can
 * be tested against places along the path. The constructor measures the racer once, relative to
 * the path's frame at its present distance, then lays that same extent at the middle of each step.
 * Last it gathers the boxes into runs, each with a ball around it for quick rejection. The three
 * lists depend on one another's indices, so they have to change together.
 */
#include "app/autoplay/lane_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/objects/entity.h"
#include "engine/path/path.h"
#include "engine/physics/box_collider.h"

namespace app {

namespace {

// Room the bot leaves around its car: ahead and behind, to each side, above and below.
constexpr float kMarginAlong = 0.1f;
constexpr float kMarginAcross = 0.05f;
constexpr float kMarginUp = 0.05f;

struct Frame {
  engine::Vec3 origin{0.0f};
  engine::Vec3 forward{0, 0, 1};
  engine::Vec3 right{1, 0, 0};
  engine::Vec3 up{0, 1, 0};
};

Frame frameAt(const engine::Path& path, float distance) {
  const float length = path.length();
  // A path of no length is read at its start, which avoids a division by zero.
  const float t = length > 0.0f ? distance / length : 0.0f;
  const engine::Path::Placement place = path.placeAt(t, engine::EndOfPath::Stop);
  const engine::Quat q = place.rotation;
  return {place.point, q * engine::Vec3(0, 0, 1), q * engine::Vec3(1, 0, 0), q * engine::Vec3(0, 1, 0)};
}

// The car's extent from its place on the path: [low, high] along forward, right and up.
struct Extent {
  // Components run x right, y up, z forward: by default 0.9 wide, 1 high and 1.7 long, reaching
  // ahead from the path point.
  engine::Vec3 low{-0.45f, 0.0f, 0.0f};
  engine::Vec3 high{0.45f, 1.0f, 1.7f};
};

Extent measure(const engine::Entity& racer, const Frame& at) {
  const std::vector<OrientedBox> hittable = hittableBoxes(racer);
  Extent e;
  if (hittable.empty()) return e;
  // The bounds start inside out, so the first corner replaces both.
  e.low = engine::Vec3(std::numeric_limits<float>::max());
  e.high = engine::Vec3(-std::numeric_limits<float>::max());
  for (const OrientedBox& box : hittable) {
    for (int corner = 0; corner < 8; ++corner) {
      engine::Vec3 p = box.middle;
      // Bit i of the corner number picks the side along axis i: corner 5, binary 101, is plus,
      // minus, plus.
      for (int i = 0; i < 3; ++i) p += box.axis[i] * (corner & (1 << i) ? box.half[i] : -box.half[i]);
      const engine::Vec3 rel = p - at.origin;
      const engine::Vec3 local(glm::dot(rel, at.right), glm::dot(rel, at.up), glm::dot(rel, at.forward));
      e.low = glm::min(e.low, local);
      e.high = glm::max(e.high, local);
    }
  }
  return e;
}

}  // namespace

std::vector<OrientedBox> hittableBoxes(const engine::Entity& racer) {
  std::vector<OrientedBox> tagged, all;
  for (const engine::BoxCollider* c : racer.getInChildren<engine::BoxCollider>()) {
    if (!c->isActiveAndEnabled()) continue;
    all.push_back(worldBox(*c));
    if (c->entity().tag() == racer.tag()) tagged.push_back(all.back());
  }
  return tagged.empty() ? all : tagged;
}

LaneView::LaneView(const engine::Path& path, const engine::Entity& racer, float distance) {
  const float length = path.length();
  if (length <= 0.0f) return;
  const Extent car = measure(racer, frameAt(path, distance));
  // Rounding up gives a last partial step its own box: a length of 10.1 makes 41 steps.
  const int count = static_cast<int>(std::ceil(length / kStep));
  cars_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The box on a step covers every place of the car within the step: half a step more each way.
    const Frame f = frameAt(path, stepStart(i) + kStep * 0.5f);
    const engine::Vec3 low = car.low - engine::Vec3(kMarginAcross, kMarginUp, kMarginAlong + kStep * 0.5f);
    const engine::Vec3 high = car.high + engine::Vec3(kMarginAcross, kMarginUp, kMarginAlong + kStep * 0.5f);
    const engine::Vec3 mid = (low + high) * 0.5f;
    OrientedBox box;
    box.middle = f.origin + f.right * mid.x + f.up * mid.y + f.forward * mid.z;
    box.axis[0] = f.right;
    box.axis[1] = f.up;
    box.axis[2] = f.forward;
    for (int k = 0; k < 3; ++k) box.half[k] = (high[k] - low[k]) * 0.5f;
    cars_.push_back(box);
    radii_.push_back(box.radius());
  }
  // Runs start at multiples of kRunSteps because forEachStepNear works out a run's steps from its
  // index alone.
  for (std::size_t from = 0; from < cars_.size(); from += kRunSteps) {
    const std::size_t to = std::min(cars_.size(), from + kRunSteps);
    engine::Vec3 low = cars_[from].middle, high = low;
    for (std::size_t i = from; i < to; ++i) {
      low = glm::min(low, cars_[i].middle);
      high = glm::max(high, cars_[i].middle);
    }
    Run run;
    run.centre = (low + high) * 0.5f;
    for (std::size_t i = from; i < to; ++i)
      run.reach = std::max(run.reach, glm::distance(run.centre, cars_[i].middle) + radii_[i]);
    runs_.push_back(run);
  }
}

int LaneView::stepAt(float distance) const {
  // With no steps the clamp below would get an upper bound of -1, under its lower one.
  if (cars_.empty()) return 0;
  const int s = static_cast<int>(std::floor(distance / kStep));
  return std::clamp(s, 0, steps() - 1);
}

}  // namespace app
