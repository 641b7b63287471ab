/*
 * Brings a fraction of a path's length back into [0, 1] by the chosen rule, and reads that rule
 * from content as a number or a name.
 */
#include "engine/path/end_of_path.h"

#include <algorithm>
#include <cmath>

namespace engine {

float applyEndOfPath(float t, EndOfPath rule) {
  // Infinity minus its own floor is NaN, which would spread into every position worked out from
  // it.
  if (!std::isfinite(t)) return 0.0f;
  switch (rule) {
    case EndOfPath::Loop: {
      float wrapped = t - std::floor(t);
      // A tiny negative fraction rounds up to exactly 1 after the subtraction; that is the start.
      return wrapped >= 1.0f ? 0.0f : wrapped;
    }
    case EndOfPath::Reverse: {
      // The pattern repeats every 2: t = 3.25 gives 3.25 - 2 * 1 = 1.25, on the way back, so 0.75.
      float phase = t - 2.0f * std::floor(t * 0.5f);  // in [0, 2]: out and back
      return phase <= 1.0f ? phase : std::max(0.0f, 2.0f - phase);
    }
    case EndOfPath::Stop:
      return std::clamp(t, 0.0f, 1.0f);
  }
  // Reached only by a value outside the enumerators, which is treated as Stop.
  return std::clamp(t, 0.0f, 1.0f);
}

std::optional<EndOfPath> FieldTraits<EndOfPath>::load(const JsonValue& v, LoadContext& ctx) {
  if (v.isInteger()) {
    switch (v.asInteger()) {
      case 0: return EndOfPath::Loop;
      case 1: return EndOfPath::Reverse;
      case 2: return EndOfPath::Stop;
      default: break;
    }
  } else if (v.isString()) {
    const std::string name = v.asString();
    if (name == "loop") return EndOfPath::Loop;
    if (name == "reverse") return EndOfPath::Reverse;
    if (name == "stop") return EndOfPath::Stop;
  }
  ctx.error(v, "expected an end-of-path rule: 0 or \"loop\", 1 or \"reverse\", 2 or \"stop\"; got " + v.describe());
  return std::nullopt;
}

}  // namespace engine
