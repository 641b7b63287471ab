#pragma once
// The window's frame-time measurement (--bench-frames N): how long each of N frames took from
// the start of one to the start of the next, drawing and the driver's work included, the
// processor time the whole program used meanwhile (every thread: the software renderer draws
// on threads of its own), and the line that reports them. On a busy machine the processor time
// moves far less than the clock.
#include <string>

namespace app {

class FrameBench {
 public:
  explicit FrameBench(long frames) : wanted_(frames) {}

  // One frame: its length, and the processor seconds the program used in it.
  void add(double seconds, double processorSeconds);
  bool done() const { return count_ >= wanted_; }
  long count() const { return count_; }
  double meanSeconds() const { return count_ > 0 ? total_ / static_cast<double>(count_) : 0.0; }
  double slowestSeconds() const { return slowest_; }
  double meanProcessorSeconds() const { return count_ > 0 ? processor_ / static_cast<double>(count_) : 0.0; }
  // "bench: 300 frames at 720 x 1280: mean 12.50 ms (80.0 fps), slowest 20.00 ms, processor 15.20 ms a frame"
  std::string report(int width, int height) const;

 private:
  long wanted_ = 0;
  long count_ = 0;
  double total_ = 0.0;
  double slowest_ = 0.0;
  double processor_ = 0.0;
};

}  // namespace app
