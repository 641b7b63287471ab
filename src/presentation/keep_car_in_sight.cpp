#include "presentation/keep_car_in_sight.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/render/renderer.h"

namespace game {

void KeepCarInSight::describe(engine::TypeBuilder<KeepCarInSight>& t) {
  t.field("Target", &KeepCarInSight::Target)
      .field("Watched", &KeepCarInSight::Watched)
      .field("FadedAlpha", &KeepCarInSight::FadedAlpha)
      .field("FadeSeconds", &KeepCarInSight::FadeSeconds)
      .field("Clearance", &KeepCarInSight::Clearance)
      .field("TargetHeight", &KeepCarInSight::TargetHeight)
      .field("ShortOfTarget", &KeepCarInSight::ShortOfTarget)
      .field("NearCamera", &KeepCarInSight::NearCamera);
}

namespace {
// Whether the box, widened by `clearance`, meets the segment from `from` to `to`.
bool crosses(const WorldBox& box, engine::Vec3 from, engine::Vec3 to, float clearance) {
  const engine::Vec3 lo = box.lo - engine::Vec3(clearance), hi = box.hi + engine::Vec3(clearance);
  // The segment against the widened box, one axis at a time.
  float enter = 0.0f, leave = 1.0f;
  const engine::Vec3 along = to - from;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(along[axis]) < 1e-6f) {
      if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
      continue;
    }
    float a = (lo[axis] - from[axis]) / along[axis], b = (hi[axis] - from[axis]) / along[axis];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return false;
  }
  return true;
}

// Where a box must reach for either test above to find it in the way: the segment's own
// bounds, widened by the larger clearance and a hundredth more, so that a box outside them
// could not pass either test even by a rounding.
WorldBox reachOf(engine::Vec3 eye, engine::Vec3 end, float clearance) {
  const engine::Vec3 widen(clearance + 0.01f);
  return {glm::min(eye, end) - widen, glm::max(eye, end) + widen};
}

bool overlap(const WorldBox& a, const WorldBox& b) {
  return glm::all(glm::lessThanEqual(a.lo, b.hi)) && glm::all(glm::lessThanEqual(b.lo, a.hi));
}
}  // namespace

void KeepCarInSight::onAfterFrame() {
  const engine::Entity* target = Target.get();
  engine::Entity* watched = Watched.get();
  if (!target || !watched) return;
  const engine::Vec3 eye = entity().position();
  const engine::Vec3 car = target->position() + engine::Vec3(0.0f, TargetHeight, 0.0f);
  const float distance = glm::length(car - eye);
  if (distance <= ShortOfTarget) return;
  const engine::Vec3 end = eye + (car - eye) * ((distance - ShortOfTarget) / distance);
  // Real time: a fade finishes even while the game stands still.
  const float step = FadeSeconds > 0.0f ? scene().time().unscaledFrameTime / FadeSeconds : 1.0f;
  // Most of the level is far from the line of sight: one look at its box rules it out, and
  // unless the fade left it see-through there is nothing to bring back.
  const WorldBox reach = reachOf(eye, end, std::max(Clearance, NearCamera));
  // The car itself never fades: it is what must be seen, and not in the list.
  for (WatchedPart& part : watched_.of(*watched, *target)) {
    const WorldBox& box = part.box();
    const bool near = overlap(box, reach);
    if ((near || part.faded()) && part.renderer().isActiveAndEnabled())
      fade(part, near && (crosses(box, eye, end, Clearance) || crosses(box, eye, eye, NearCamera)), step);
  }
}

void KeepCarInSight::fade(WatchedPart& part, bool inTheWay, float step) {
  const float now = part.alpha();
  const float wanted = inTheWay ? FadedAlpha : 1.0f;
  part.setFaded(now != 1.0f);
  if (now == wanted) return;  // nothing to do, and no material instance made for nothing
  engine::Material& own = part.renderer().material();
  engine::Color colour = own.getColor("_Color");
  colour.w = now < wanted ? std::min(wanted, now + step) : std::max(wanted, now - step);
  own.setColor("_Color", colour);
  part.setFaded(colour.w != 1.0f);
}

}  // namespace game
