/*
 * Moves, turns and scales entities over time. Starting a tween records the entity's present value
 * and the target; advance then works out each value from the time since the start, so uneven
 * frames add up no error. Tweens that have ended or lost their entity are removed at the end of
 * that pass.
 */
#include "engine/sched/tween.h"

#include <algorithm>

#include "engine/sched/time.h"

namespace engine {

float applyEase(Ease e, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (e) {
    case Ease::OutQuad:
      // Fast at first, slowing to a stop: t = 0.5 gives 0.5 * 1.5 = 0.75.
      return t * (2.0f - t);
    case Ease::Linear:
      return t;
  }
  return t;
}

void Tweens::add(Entity& e, Kind k, Vec3 from, Vec3 to, Quat fq, Quat tq, float seconds, Ease ease) {
  Tween t{EntityRef(&e), k, ease, now_ ? *now_ : 0.0, seconds, from, to, fq, tq};
  // With no time to run, the target is set within this call and nothing is listed.
  if (seconds <= 0.0f) {
    apply(t, 1.0f);
    return;
  }
  tweens_.push_back(t);
}

void Tweens::moveWorld(Entity& e, Vec3 target, float s, Ease ease) {
  add(e, Kind::MoveWorld, e.position(), target, {}, {}, s, ease);
}
void Tweens::moveLocal(Entity& e, Vec3 target, float s, Ease ease) {
  add(e, Kind::MoveLocal, e.localPosition(), target, {}, {}, s, ease);
}
void Tweens::rotateLocal(Entity& e, Quat target, float s, Ease ease) {
  Quat from = e.localRotation();
  // q and -q are the same turn; pick the sign that makes the way from `from` the short one.
  if (glm::dot(from, target) < 0.0f) target = -target;
  add(e, Kind::RotateLocal, {}, {}, from, target, s, ease);
}
void Tweens::scale(Entity& e, Vec3 target, float s, Ease ease) {
  add(e, Kind::Scale, e.localScale(), target, {}, {}, s, ease);
}

void Tweens::apply(Tween& t, float u) {
  Entity* e = t.target.get();
  if (!e) return;
  // From u = 1 on, the target is written exactly as given, free of rounding from the blend.
  float k = u >= 1.0f ? 1.0f : applyEase(t.ease, u);
  switch (t.kind) {
    case Kind::MoveWorld:
      e->setPosition(u >= 1.0f ? t.toV : glm::mix(t.fromV, t.toV, k));
      break;
    case Kind::MoveLocal:
      e->setLocalPosition(u >= 1.0f ? t.toV : glm::mix(t.fromV, t.toV, k));
      break;
    case Kind::RotateLocal:
      e->setLocalRotation(u >= 1.0f ? t.toQ : glm::slerp(t.fromQ, t.toQ, k));
      break;
    case Kind::Scale:
      e->setLocalScale(u >= 1.0f ? t.toV : glm::mix(t.fromV, t.toV, k));
      break;
  }
}

void Tweens::advance(double now) {
  // Tweens added by a tween's entity callbacks cannot happen here, so plain iteration is safe.
  for (auto& t : tweens_) {
    if (!t.target) continue;
    double elapsed = now - t.start;
    // A 2 s tween started at 10 has u = 0.25 at 10.5. The slack lets it end on a frame whose
    // summed time falls a hair short of 12.
    float u = elapsed + Time::kEpsilon >= t.duration ? 1.0f : static_cast<float>(elapsed / t.duration);
    apply(t, u);
    // Clearing the target marks the tween as finished; erasing it here would upset the loop.
    if (u >= 1.0f) t.target = nullptr;
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.target; }),
                tweens_.end());
}

}  // namespace engine
