#include "engine/core/random.h"

#include <cstdint>

namespace engine {

// The draws are worked out here from the generator's raw 64-bit words rather than by the C++
// library's distributions: each library shapes those words its own way, so the same seed
// would play a different race natively and in the browser.

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // The lowest (2^64 mod span) words are drawn again: the rest split evenly over the span.
  const std::uint64_t uneven = (0 - span) % span;
  std::uint64_t word = nextWord();
  while (word < uneven) word = nextWord();
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(word % span));
}

float Random::range(float lo, float hi) {
  if (!(hi > lo)) return lo;
  // 24 bits (a float's precision) spread evenly from 0 to 1, both ends included.
  constexpr std::uint64_t kSteps = (std::uint64_t{1} << 24) - 1;
  const float unit = static_cast<float>(nextWord() >> 40) / static_cast<float>(kSteps);
  const float v = lo + (hi - lo) * unit;
  return v > hi ? hi : v;
}

}  // namespace engine
