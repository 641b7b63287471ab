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
// The world bounds of a unit primitive placed by `localToWorld`: its centre is the placement's
// origin, and each axis reaches as far as the three scaled, turned half-edges add up to.
struct WorldBox {
  engine::Vec3 lo, hi;
};

WorldBox worldBoxOf(const engine::Mat4& localToWorld) {
  const engine::Vec3 centre(localToWorld[3]);
  const engine::Vec3 reach = 0.5f * (glm::abs(engine::Vec3(localToWorld[0])) + glm::abs(engine::Vec3(localToWorld[1])) +
                                     glm::abs(engine::Vec3(localToWorld[2])));
  return {centre - reach, centre + reach};
}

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

// The car itself never fades: it is what must be seen.
bool partOf(const engine::Entity& e, const engine::Entity& car) {
  for (const engine::Entity* at = &e; at; at = at->parent())
    if (at == &car) return true;
  return false;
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
  for (engine::Renderer* r : watched->getInChildren<engine::Renderer>())
    if (r->isActiveAndEnabled() && !partOf(r->entity(), *target)) {
      const WorldBox box = worldBoxOf(r->entity().localToWorld());
      fade(*r, crosses(box, eye, end, Clearance) || crosses(box, eye, eye, NearCamera), step);
    }
}

void KeepCarInSight::fade(engine::Renderer& renderer, bool inTheWay, float step) {
  const engine::MaterialRef shared = renderer.sharedMaterial();
  const float now = shared && shared->hasProperty("_Color") ? shared->getColor("_Color").w : 1.0f;
  const float wanted = inTheWay ? FadedAlpha : 1.0f;
  if (now == wanted) return;  // nothing to do, and no material instance made for nothing
  engine::Color colour = renderer.material().getColor("_Color");
  colour.w = now < wanted ? std::min(wanted, now + step) : std::max(wanted, now - step);
  renderer.material().setColor("_Color", colour);
}

}  // namespace game
