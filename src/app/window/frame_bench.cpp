/*
 * Adds up frame lengths and processor time until the wanted number of frames is in, then reports
 * per-frame means; times stay in seconds until the report turns them into milliseconds.
 */
#include "app/window/frame_bench.h"

#include <algorithm>
#include <cstdio>

namespace app {

void FrameBench::add(double seconds, double processorSeconds) {
  // Frames past the wanted count are dropped, so later calls cannot shift the means.
  if (done()) return;
  ++count_;
  total_ += seconds;
  slowest_ = std::max(slowest_, seconds);
  processor_ += processorSeconds;
}

std::string FrameBench::report(int width, int height) const {
  const double mean = meanSeconds();
  char line[200];
  std::snprintf(line, sizeof line,
                "bench: %ld frames at %d x %d: mean %.2f ms (%.1f fps), slowest %.2f ms, processor %.2f ms a frame", count_,
                width, height, mean * 1000.0, mean > 0.0 ? 1.0 / mean : 0.0, slowest_ * 1000.0,
                meanProcessorSeconds() * 1000.0);
  return line;
}

}  // namespace app
