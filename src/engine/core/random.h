#pragma once
// Seedable random numbers with the game's two draw shapes: integers in [lo, hi) and floats in
// [lo, hi] (both bounds included).
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = std::random_device{}()) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }

  // Uniform integer from lo (inclusive) to hi (exclusive); lo when hi <= lo.
  int range(int lo, int hi);
  // Uniform float from lo to hi, both inclusive.
  float range(float lo, float hi);

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
