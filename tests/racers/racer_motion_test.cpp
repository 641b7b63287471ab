// A racer's speed comes from one place: what it is doing and what it has been told.
#include <gtest/gtest.h>

#include "racers/racer_motion.h"

namespace {

using game::RacerMotion;

// The text in what names the row when its check fails.
struct Case {
  const char* what;
  RacerMotion motion;
  float speed;
};

// cruise 1.8, careful 0.7 unless said; the stair speed is the table's 0.6.
RacerMotion motion(bool driving, bool climbing, bool careWalk, bool knockedOver, bool finished, float care = 0.7f) {
  RacerMotion m;
  m.driving = driving;
  m.cruiseSpeed = 1.8f;
  m.climbing = climbing;
  m.careWalk = careWalk;
  m.careSpeed = care;
  m.knockedOver = knockedOver;
  m.finished = finished;
  return m;
}

// Being knocked over, finished or not told to drive gives 0 whatever else is set. Careful walking
// then beats climbing, so both together give 0.7 and not 0.6. In the mud row the 0.6 comes from
// careSpeed, since climbing is off there.
const Case kCases[] = {
    {"not told to drive", motion(false, false, false, false, false), 0.0f},
    {"driving on open road", motion(true, false, false, false, false), 1.8f},
    {"climbing", motion(true, true, false, false, false), 0.6f},
    {"in a careful stretch", motion(true, false, true, false, false), 0.7f},
    {"careful on a climb", motion(true, true, true, false, false), 0.7f},
    {"an opponent asked for a speed in the mud", motion(true, false, true, false, false, 0.6f), 0.6f},
    {"standing on a climb", motion(false, true, false, false, false), 0.0f},
    {"knocked over while told to drive", motion(true, false, false, true, false), 0.0f},
    {"knocked over in the mud", motion(true, false, true, true, false), 0.0f},
    {"finished", motion(true, false, false, false, true), 0.0f},
};

// targetSpeed works from the RacerMotion value alone, so the table needs no world and no frames.
TEST(RacerMotion, TargetSpeedFollowsTheRacersState) {
  for (const Case& c : kCases) EXPECT_FLOAT_EQ(game::targetSpeed(c.motion), c.speed) << c.what;
}

}  // namespace
