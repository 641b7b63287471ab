// The --bench-frames figures: a mean and a slowest frame over exactly the frames asked for.
#include <gtest/gtest.h>

#include "app/window/frame_bench.h"

namespace {

TEST(FrameBench, CountsOnlyTheFramesAskedForAndReportsMeanAndSlowest) {
  app::FrameBench bench(3);
  EXPECT_EQ(bench.report(720, 1280), "bench: 0 frames at 720 x 1280: mean 0.00 ms (0.0 fps), slowest 0.00 ms");
  for (double s : {0.010, 0.030, 0.020, 0.500}) bench.add(s);  // the fourth is past the count
  EXPECT_TRUE(bench.done());
  EXPECT_EQ(bench.count(), 3);
  EXPECT_DOUBLE_EQ(bench.meanSeconds(), 0.020);
  EXPECT_DOUBLE_EQ(bench.slowestSeconds(), 0.030);
  EXPECT_EQ(bench.report(720, 1280), "bench: 3 frames at 720 x 1280: mean 20.00 ms (50.0 fps), slowest 30.00 ms");
}

}  // namespace
