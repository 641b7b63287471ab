#pragma once
// What a fraction of a path's length beyond either end means. Racers loop round closed tracks,
// cannon balls may swing back and forth, and a follower told to stop waits at the end reached.
#include <optional>

#include "engine/data/registry.h"

namespace engine {

enum class EndOfPath { Loop = 0, Reverse = 1, Stop = 2 };

// Maps any fraction t of the length into [0, 1]:
//   Loop    wraps into [0, 1), so a negative fraction counts back from the end (-0.1 -> 0.9);
//   Reverse runs back and forth between the ends (1.1 -> 0.9, 2.1 -> 0.1, -0.1 -> 0.1);
//   Stop    clamps to [0, 1].
// A fraction that is not finite (a distance divided by a zero length) maps to 0.
float applyEndOfPath(float t, EndOfPath rule);

// Content names the rule as 0, 1 or 2, or as "loop", "reverse" or "stop".
template <>
struct FieldTraits<EndOfPath> : PlainFieldTraits<EndOfPath> {
  static std::optional<EndOfPath> load(const JsonValue& v, LoadContext& ctx);
};

}  // namespace engine
