// Drawn frames become game frames of one length; a long hitch drops its backlog.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sched/frame_pacer.h"

namespace {

using engine::FramePacer;

// Game frames run over `drawn` frames of `seconds` each.
int framesOver(FramePacer& pacer, int drawn, double seconds) {
  int frames = 0;
  for (int i = 0; i < drawn; ++i) frames += pacer.framesFor(seconds);
  return frames;
}

TEST(FramePacer, RunsAsManyGameFramesAsTheDrawnOnesTookTime) {
  struct Case {
    double drawn;  // seconds per drawn frame
    int count;     // drawn frames
    int frames;    // game frames of 1/60 s they make
  } cases[] = {{1.0 / 60.0, 60, 60}, {1.0 / 30.0, 30, 60}, {1.0 / 144.0, 144, 60}, {0.05, 20, 60}, {1.0 / 61.0, 61, 60}};
  for (const Case& c : cases) {
    FramePacer pacer;
    EXPECT_EQ(framesOver(pacer, c.count, c.drawn), c.frames) << c.drawn << " s a frame";
  }
}

TEST(FramePacer, AHitchRunsAtMostATenthOfASecondAndOwesNothingAfter) {
  FramePacer pacer;
  EXPECT_EQ(pacer.framesFor(2.0), FramePacer::kMostPerDrawnFrame);
  EXPECT_EQ(pacer.framesFor(1.0 / 60.0), 1) << "the backlog is dropped";
}

TEST(FramePacer, AClockThatStandsOrGoesBackOwesNothing) {
  FramePacer pacer;
  EXPECT_EQ(pacer.framesFor(0.0), 0);
  EXPECT_EQ(pacer.framesFor(-0.5), 0);
  EXPECT_EQ(pacer.framesFor(std::nan("")), 0);
  EXPECT_EQ(pacer.framesFor(1.0 / 60.0), 1);
}

}  // namespace
