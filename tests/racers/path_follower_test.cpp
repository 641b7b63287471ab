// The path follower: where it puts its entity for a distance, under each end rule, and what it
// does with a missing or broken path.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/log.h"
#include "engine/path/path.h"
#include "racer_world.h"
#include "racers/path_follower.h"

namespace {

using engine::Vec3;
using racers_test::expectNear;

class Follower : public ::testing::Test {
 protected:
  // A straight track of length 10 along +X.
  Follower() {
    path = world.make("Track")->add<engine::Path>();
    path->setPoints({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    rider = world.make("Rider");
    follower = rider->add<game::PathFollower>();
    follower->followedPath = path;
    follower->speed = 0.0f;
  }
  float length() const { return path->length(); }

  racers_test::RacerWorld world;
  engine::Path* path = nullptr;
  engine::Entity* rider = nullptr;
  game::PathFollower* follower = nullptr;
};

TEST_F(Follower, WithoutAPathNothingMovesWhateverTheSpeed) {
  follower->followedPath = nullptr;
  follower->speed = 3.0f;
  follower->distanceTravelled = 4.0f;
  rider->setPosition({7, 8, 9});
  world.run(10);
  EXPECT_FLOAT_EQ(follower->distanceTravelled, 4.0f);
  expectNear(rider->position(), {7, 8, 9});
}

TEST_F(Follower, SpeedZeroHoldsTheEntityOnItsPointFacingAlongThePath) {
  follower->distanceTravelled = 2.5f;
  rider->setPosition({0, 50, 0});
  world.run(1);
  expectNear(rider->position(), {2.5f, 0, 0});
  expectNear(rider->forward(), {1, 0, 0});
  rider->setPosition({0, 50, 0});  // anything else moving it lasts one frame
  world.run(5);
  EXPECT_FLOAT_EQ(follower->distanceTravelled, 2.5f);
  expectNear(rider->position(), {2.5f, 0, 0});
}

struct EndCase {
  int rule;
  float beyond;  // distance past the end (+) or before the start (-)
  float expectedX;
};

TEST_F(Follower, OneUnitPastEitherEndUnderEachRule) {
  const float L = length();
  ASSERT_NEAR(L, 10.0f, 1e-3f);
  const EndCase cases[] = {
      {0, L + 1, 1}, {0, -1, 9},   // loop: wraps round from either end
      {1, L + 1, 9}, {1, -1, 1},   // reverse: runs back from the end reached
      {2, L + 1, 10}, {2, -1, 0},  // stop: holds at the end reached
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "rule " << c.rule << " distance " << c.beyond);
    follower->endOfPathInstruction = c.rule;
    follower->distanceTravelled = c.beyond;
    world.run(1);
    expectNear(rider->position(), {c.expectedX, 0, 0});
  }
  EXPECT_EQ(world.warnings(), 0);
}

TEST_F(Follower, NegativeSpeedRunsBackwards) {
  follower->distanceTravelled = 8.0f;
  follower->speed = -3.0f;
  world.run(60);  // one second
  EXPECT_NEAR(follower->distanceTravelled, 5.0f, 1e-3f);
  expectNear(rider->position(), {5, 0, 0});
}

TEST_F(Follower, AdvancesBySpeedTimesScaledFrameTime) {
  follower->speed = 2.0f;
  world.run(30);
  EXPECT_NEAR(follower->distanceTravelled, 1.0f, 1e-3f);
  world.scene->time().timeScale = 0.0f;  // pause
  world.run(30);
  EXPECT_NEAR(follower->distanceTravelled, 1.0f, 1e-3f);
}

TEST_F(Follower, ADistanceSetDirectlyTakesEffectAtTheNextFrameInOneJump) {
  follower->distanceTravelled = 2.0f;
  world.run(1);
  follower->distanceTravelled = 9.0f;
  expectNear(rider->position(), {2, 0, 0});  // not before the follower's next frame
  world.run(1);
  expectNear(rider->position(), {9, 0, 0});
}

TEST_F(Follower, SwitchedOffItLeavesTheEntityWhereItWasLastPlaced) {
  follower->speed = 6.0f;
  world.run(30);
  const Vec3 stopped = rider->position();
  follower->setEnabled(false);
  world.run(30);
  expectNear(rider->position(), stopped);
}

TEST_F(Follower, APathOfLengthZeroLeavesTheEntityWhereItIs) {
  path->setPoints({{3, 3, 3}, {3, 3, 3}});
  follower->speed = 1.0f;
  rider->setPosition({1, 2, 3});
  world.run(5);
  expectNear(rider->position(), {1, 2, 3});
  EXPECT_GE(world.warnings(), 1);  // the path names the broken content
}

TEST_F(Follower, AnUnknownEndRuleIsReportedOnceAndLoops) {
  follower->endOfPathInstruction = 7;
  follower->distanceTravelled = length() + 1;
  world.run(3);
  expectNear(rider->position(), {1, 0, 0});
  int reports = 0;
  for (const auto& line : world.log.lines()) reports += line.text.find("endOfPathInstruction 7") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

// A follower at rest does not place its entity again while nothing it reads has changed (so
// nothing that follows the entity's pose sees a move), and each thing it reads, once changed,
// puts the entity back where the path says.
TEST_F(Follower, AtRestItPlacesAgainOnlyWhenSomethingItReadsHasChanged) {
  engine::Entity* carrier = world.make("Carrier");
  rider->setParent(carrier, false);
  follower->distanceTravelled = 12.0f;  // past the end: the end rule has a say
  world.run(1);
  const auto expected = [&] {
    const float t = follower->distanceTravelled / path->length();
    const engine::EndOfPath rule = static_cast<engine::EndOfPath>(follower->endOfPathInstruction);
    return path->pointAt(t, rule);
  };
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"the path's entity moved", [&] { path->entity().setLocalPosition({0, 0, 3}); }},
      {"the curve changed", [&] { path->setPoints({{0, 0, 0}, {0, 5, 5}, {0, 10, 10}}); }},
      {"the distance was set", [&] { follower->distanceTravelled = 99.0f; }},
      {"the end rule changed", [&] { follower->endOfPathInstruction = 2; }},
      {"the entity was moved", [&] { rider->setPosition({0, 50, 0}); }},
      {"the entity's parent moved", [&] { carrier->setLocalEuler({0, 90, 0}); }},
      {"another path was given", [&] {
         auto* other = world.make("Other")->add<engine::Path>();
         other->setPoints({{0, 0, 0}, {-10, 0, 0}});
         follower->followedPath = other;
         path = other;
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    const std::uint64_t stamp = engine::Entity::transformClock();
    world.run(3);
    EXPECT_FALSE(rider->movedSince(stamp)) << "placed again on the spot it has";
    change();
    world.run(1);
    expectNear(rider->position(), expected());
  }
  EXPECT_EQ(world.warnings(), 0);
}

TEST_F(Follower, EndRuleComesFromSceneData) {
  racers_test::RacerWorld loaded;
  loaded.loadText(R"({"scene": [
      {"name": "Track", "components": [{"type": "Path", "points": [[0,0,0],[10,0,0]]}]},
      {"name": "Ball", "components": [{"type": "PathFollower", "followedPath": "Track",
                                       "endOfPathInstruction": 2, "speed": 0, "distanceTravelled": 12.5}]}]})");
  loaded.run(1);
  expectNear(loaded.scene->findPath("Ball")->position(), {10, 0, 0});
}

}  // namespace
