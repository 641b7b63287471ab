#include "engine/core/random.h"

#include <cmath>

namespace engine {

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> dist(lo, hi - 1);
  return dist(gen_);
}

float Random::range(float lo, float hi) {
  if (!(hi > lo)) return lo;
  // uniform_real_distribution excludes hi; widen to the next float so hi itself can come up.
  std::uniform_real_distribution<float> dist(lo, std::nextafter(hi, hi + 1.0f));
  float v = dist(gen_);
  return v > hi ? hi : v;
}

}  // namespace engine
