#pragma once
// Seedable random numbers with the game's two draw shapes: integers in [lo, hi) and floats in
// [lo, hi] (both bounds included).
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = std::random_device{}()) { this->seed(seed); }
  void seed(std::uint64_t s) {
    gen_.seed(s);
    seed_ = s;
    drawn_ = 0;
  }

  // Where the sequence stands: its seed and how many raw words were drawn since. A recorded
  // race starts its draws from there again with resume().
  std::uint64_t seedValue() const { return seed_; }
  std::uint64_t drawn() const { return drawn_; }
  void resume(std::uint64_t seed, std::uint64_t drawn) {
    this->seed(seed);
    gen_.discard(drawn);
    drawn_ = drawn;
  }

  // Uniform integer from lo (inclusive) to hi (exclusive); lo when hi <= lo.
  int range(int lo, int hi);
  // Uniform float from lo to hi, both inclusive.
  float range(float lo, float hi);

 private:
  // Every raw word goes through here, so that the count of draws is kept.
  std::uint64_t nextWord() {
    ++drawn_;
    return gen_();
  }

  std::mt19937_64 gen_;
  std::uint64_t seed_ = 0;
  std::uint64_t drawn_ = 0;
};

}  // namespace engine
