#include "engine/anim/animation_controller.h"

#include <algorithm>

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
  // The stretch t lies in starts at the last key not later than t; key times strictly rise,
  // so a stretch that holds t is that one.
  const auto holds = [&](std::size_t i) { return i + 1 < keys.size() && keys[i].time <= t && t < keys[i + 1].time; };
  std::size_t at = 0;
  if (stretch && holds(*stretch)) {
    at = *stretch;
  } else if (stretch && holds(*stretch + 1)) {
    at = *stretch + 1;
  } else {
    const auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    at = static_cast<std::size_t>(next - keys.begin()) - 1;
  }
  if (stretch) *stretch = at;
  const Keyframe* prev = &keys[at];
  const Keyframe* next = prev + 1;
  const float u = (t - prev->time) / (next->time - prev->time);
  // Weighted this way a stretch ends exactly on its keys' values (u = 0 and u = 1).
  return prev->value * (1.0f - u) + next->value * u;
}

}  // namespace engine
