// Opponents: their start speed and the speed changes event lists ask for.
#include <gtest/gtest.h>

#include "race_track.h"

namespace {

using engine::Vec3;
using racers_test::RaceTrack;

// Drives one seated opponent through its start and its speed requests and reads the result in
// three places: the path follower's speed, the animator's Run flag and the spin of the car's first
// wheel. The constructor seats the car and runs one frame, so a test begins with that frame
// already behind it. CareWalk decides whether a request reaches all three places or changes the
// speed alone.
class Opponent : public ::testing::Test {
 protected:
  Opponent() {
    track.seatCar(track.opponent, 0.5f);
    track.world.run(1, RaceTrack::kStep);
  }
  Vec3 wheelSpin() const { return track.opponent.car.wheels[0]->get<game::CarWheel>()->RotSpeed; }

  RaceTrack track;
};

TEST_F(Opponent, StartsAtItsRunningSpeedOrTheCarefulPaceInsideAZone) {
  track.opponent.ai->AIGameStart();
  EXPECT_FLOAT_EQ(track.opponent.pf->speed, 1.4f);
  EXPECT_TRUE(track.opponent.anim->getBool("Run"));
  EXPECT_EQ(wheelSpin(), Vec3(5, 0, 0));

  track.opponent.ps->setCareWalkTrue();
  track.opponent.ai->AIGameStart();
  EXPECT_FLOAT_EQ(track.opponent.pf->speed, 0.7f);
}

struct SpeedCase {
  bool careWalk;
  float asked;
  float speed;
  bool run;
  Vec3 spin;
};

TEST_F(Opponent, SetSpeedInsideAndOutsideCarefulWalking) {
  // The rows share one opponent, so their order matters: the second row leaves Run false and the
  // wheels still, and the two careful rows then expect that same state.
  const SpeedCase cases[] = {
      {false, 2.0f, 2.0f, true, {5, 0, 0}},
      {false, 0.0f, 0.0f, false, {0, 0, 0}},
      // careful walking: 0.6 whatever is asked, animation and wheels as they were
      {true, 3.0f, 0.6f, false, {0, 0, 0}},
      {true, 0.0f, 0.6f, false, {0, 0, 0}},
  };
  auto& o = track.opponent;
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "careWalk " << c.careWalk << " asked " << c.asked);
    o.ps->CareWalk = c.careWalk;
    o.ai->setSpeed(c.asked);
    EXPECT_FLOAT_EQ(o.pf->speed, c.speed);
    EXPECT_EQ(o.anim->getBool("Run"), c.run);
    EXPECT_EQ(wheelSpin(), c.spin);
  }
}

TEST_F(Opponent, SetSpeedWhileCarefulWalkingLeavesARunningAnimationAlone) {
  auto& o = track.opponent;
  // The opponent has to be running before the flag goes on, otherwise an untouched Run flag could
  // not be told from one that was cleared.
  o.ai->setSpeed(2.0f);
  o.ps->CareWalk = true;
  o.ai->setSpeed(0.0f);
  EXPECT_FLOAT_EQ(o.pf->speed, 0.6f);
  EXPECT_TRUE(o.anim->getBool("Run"));
  EXPECT_EQ(wheelSpin(), Vec3(5, 0, 0));
}

}  // namespace
