#include "engine/anim/animation_controller.h"

#include "engine/core/internal/span_search.h"

namespace engine {

bool Condition::holds(const std::vector<ParameterValue>& values) const {
  const ParameterValue& v = values[static_cast<std::size_t>(parameter)];
  switch (test) {
    case Test::IsTrue: return std::get<bool>(v);
    case Test::IsFalse: return !std::get<bool>(v);
    case Test::Above: return std::get<float>(v) > threshold;
    case Test::Below: return std::get<float>(v) < threshold;
  }
  return false;
}

int AnimationController::findState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimationController::findParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

Vec3 sampleTrack(const Track& track, float t, std::size_t* stretch) {
  const auto& keys = track.keys;
  // A time that is no number holds to the first key: no stretch holds it.
  if (!(t > keys.front().time)) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // t lies inside the keys here, so the stretch holding it starts at the last key not later.
  const std::size_t at = countUpTo(keys, t, stretch, [](const Keyframe& k) { return k.time; }) - 1;
  const Keyframe* prev = &keys[at];
  const Keyframe* next = prev + 1;
  const float u = (t - prev->time) / (next->time - prev->time);
  // Weighted this way a stretch ends exactly on its keys' values (u = 0 and u = 1).
  return prev->value * (1.0f - u) + next->value * u;
}

}  // namespace engine
