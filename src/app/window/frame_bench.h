#pragma once
// The window's frame-time measurement (--bench-frames N): how long each of N frames took from
// the start of one to the start of the next, drawing and the driver's work included, and the
// line that reports it.
#include <string>

namespace app {

class FrameBench {
 public:
  explicit FrameBench(long frames) : wanted_(frames) {}

  void add(double seconds);
  bool done() const { return count_ >= wanted_; }
  long count() const { return count_; }
  double meanSeconds() const { return count_ > 0 ? total_ / static_cast<double>(count_) : 0.0; }
  double slowestSeconds() const { return slowest_; }
  // "bench: 300 frames at 720 x 1280: mean 12.50 ms (80.0 fps), slowest 20.00 ms"
  std::string report(int width, int height) const;

 private:
  long wanted_ = 0;
  long count_ = 0;
  double total_ = 0.0;
  double slowest_ = 0.0;
};

}  // namespace app
