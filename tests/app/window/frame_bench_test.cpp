// The --bench-frames figures: a mean and a slowest frame, and the processor time a frame, over
// exactly the frames asked for.
#include <gtest/gtest.h>

#include <utility>

#include "app/window/frame_bench.h"

namespace {

TEST(FrameBench, CountsOnlyTheFramesAskedForAndReportsMeanSlowestAndProcessorTime) {
  app::FrameBench bench(3);
  EXPECT_EQ(bench.report(720, 1280),
            "bench: 0 frames at 720 x 1280: mean 0.00 ms (0.0 fps), slowest 0.00 ms, processor 0.00 ms a frame");
  // (seconds, processor seconds); the fourth is past the count
  for (auto [s, p] : {std::pair{0.010, 0.015}, {0.030, 0.040}, {0.020, 0.020}, {0.500, 1.0}}) bench.add(s, p);
  EXPECT_TRUE(bench.done());
  EXPECT_EQ(bench.count(), 3);
  EXPECT_DOUBLE_EQ(bench.meanSeconds(), 0.020);
  EXPECT_DOUBLE_EQ(bench.slowestSeconds(), 0.030);
  EXPECT_DOUBLE_EQ(bench.meanProcessorSeconds(), 0.025);
  EXPECT_EQ(bench.report(720, 1280),
            "bench: 3 frames at 720 x 1280: mean 20.00 ms (50.0 fps), slowest 30.00 ms, processor 25.00 ms a frame");
}

}  // namespace
