// The bot's watch on a small track: a bar that slams onto the lane for one second in every four.
// The watch learns the rhythm from the bar's place frame by frame and lets the car go only when
// it can get past before the next slam.
#include "app/autoplay/hazard_watch.h"

#include <gtest/gtest.h>

#include "engine/objects/entity.h"
#include "engine/path/path.h"
#include "support/game_world.h"

namespace {

using app::HazardWatch;
using app::LaneView;
using testing_support::GameWorld;

constexpr const char* kTrack = R"({"scene": [{"name": "Level", "children": [
  {"name": "Lane", "components": [{"type": "Path", "points": [[0, 0, 0], [0, 0, 10], [0, 0, 20]]}]},
  {"name": "Car", "tag": "Player", "components": [{"type": "BoxCollider", "center": [0, 0.5, 1], "size": [1, 1, 2]}]},
  {"name": "Post", "position": [3, 1, 10], "components": [{"type": "BoxCollider", "size": [0.3, 2, 0.3]}]},
  {"name": "Bar", "position": [0, 5, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 0.5, 0.5]}]}]}]})";

constexpr double kCycle = 4.0;  // the bar lies on the lane for the first second of each cycle
constexpr float kSpeed = 4.0f;  // path units a second
constexpr double kFrame = 1.0 / 60.0;
// The car's place right at the edge of where it would touch the bar (its nose reaches 2 ahead of
// its place, plus the bot's margins): one more move would take it onto the bar's stretch,
// which reaches to 10.5.
constexpr float kWaitingSpot = 7.45f;

struct Track {
  GameWorld world;
  std::unique_ptr<HazardWatch> watch;
  engine::Entity* bar = nullptr;
  engine::Entity* car = nullptr;
  bool knockedWhileTouched = false;  // the car falls over when the bar comes down on it
  double now = 0.0;

  Track() {
    world.loadText(kTrack);
    engine::Entity* level = world.scene->findPath("Level");
    car = world.scene->findPath("Level/Car");
    bar = world.scene->findPath("Level/Bar");
    const auto* lane = world.scene->findPath("Level/Lane")->get<engine::Path>();
    watch = std::make_unique<HazardWatch>(*level, *car, LaneView(*lane, *car, 0.0f));
  }
  double phase() const { return std::fmod(now, kCycle); }
  // Moves the bar and lets the watch look, frame by frame, until game time `until`.
  void watchUntil(double until) {
    while (now < until - 1e-9) {
      now += kFrame;
      const bool down = phase() < 1.0;
      bar->setLocalPosition(engine::Vec3(0, down ? 0.5f : 5.0f, 10));
      const bool underBar = car->localPosition().z > 7.0f;
      watch->observe(now, knockedWhileTouched && down && underBar && phase() > 0.1);
    }
  }
};

TEST(HazardWatch, WaitsForTheSlamItHasSeenAndGoesRightAfterIt) {
  Track t;
  t.watchUntil(1.5);
  EXPECT_EQ(t.watch->movingSeen(), 1) << "the bar moves; the post and the car do not";
  EXPECT_EQ(t.watch->onTheLane(), 1);
  EXPECT_FALSE(t.watch->clearToDrive(t.now, kWaitingSpot, kSpeed)) << "one slam seen, its rhythm unknown: wait";

  t.watchUntil(2.0 * kCycle + 1.2);  // two whole cycles seen; the bar lifted a moment ago
  EXPECT_EQ(t.watch->rhythmsKnown(), 1);
  EXPECT_TRUE(t.watch->clearToDrive(t.now, kWaitingSpot, kSpeed)) << "three seconds to pass in less than one: go";

  t.watchUntil(2.0 * kCycle + 3.4);  // the next slam comes in 0.6 s; passing takes 0.8 s
  EXPECT_FALSE(t.watch->clearToDrive(t.now, kWaitingSpot, kSpeed));
  t.watchUntil(3.0 * kCycle + 0.5);  // the bar lies on the lane
  EXPECT_FALSE(t.watch->clearToDrive(t.now, kWaitingSpot, kSpeed));
  EXPECT_TRUE(t.watch->clearToDrive(t.now, 11.0f, kSpeed)) << "past the bar, nothing is ahead";
  t.watchUntil(3.0 * kCycle + 1.2);
  EXPECT_TRUE(t.watch->clearToDrive(t.now, kWaitingSpot, kSpeed));
}

// The bar first moves as it lifts at 1 s. Once a repeat and half of another have passed, the
// half laid over the one before shows the rhythm; with less, no repeat is guessed.
TEST(HazardWatch, KnowsTheRhythmOnceARepeatAndAHalfHaveShown) {
  Track t;
  t.watchUntil(1.0 + kCycle + 1.5);  // a repeat and three eighths
  EXPECT_EQ(t.watch->rhythmsKnown(), 0);
  t.watchUntil(1.0 + 1.5 * kCycle + 0.6);
  EXPECT_EQ(t.watch->rhythmsKnown(), 1);
  t.watchUntil(2.0 * kCycle + 1.2);  // the bar lifted a moment ago
  EXPECT_TRUE(t.watch->clearToDrive(t.now, kWaitingSpot, kSpeed));
}

// Climbing slowly towards the bar, the car cannot look far enough ahead to see a way past it;
// that says nothing about the bar, which still stops the car once it drives at full speed.
TEST(HazardWatch, ACrossingLongerThanTheBotLooksAheadPutsNoHazardOnTrial) {
  Track t;
  t.watchUntil(2.0 * kCycle + 1.2);
  const float climbing = 0.3f;  // ten seconds to pass the bar's stretch
  EXPECT_TRUE(t.watch->clearToDrive(t.now, 5.0f, climbing)) << "it drives up to the bar's stretch";
  t.watchUntil(3.0 * kCycle + 0.5);  // the bar lies on the lane
  EXPECT_FALSE(t.watch->clearToDrive(t.now, kWaitingSpot, kSpeed));
}

TEST(HazardWatch, DrivesCloserToAHazardStillFarAhead) {
  Track t;
  t.watchUntil(2.0 * kCycle + 0.5);  // the bar lies on the lane
  EXPECT_TRUE(t.watch->clearToDrive(t.now, 0.0f, kSpeed)) << "seven units short of the bar";
  EXPECT_TRUE(t.watch->clearToDrive(t.now, 6.0f, kSpeed)) << "it drives up to the bar's stretch to wait there";
  EXPECT_FALSE(t.watch->clearToDrive(t.now, kWaitingSpot, kSpeed));
}

TEST(HazardWatch, ABarThatTouchedTheCarAndLeftItStandingIsHarmlessFromThenOn) {
  for (const bool knockedOver : {false, true}) {
    Track t;
    t.knockedWhileTouched = knockedOver;
    // The car waits right under the bar's place for one slam, then goes back to the start.
    t.car->setLocalPosition(engine::Vec3(0, 0, 9));
    t.watchUntil(kCycle + 1.5);
    t.car->setLocalPosition(engine::Vec3(0, 0, 0));
    t.watchUntil(3.0 * kCycle + 0.5);  // the bar lies on the lane again
    EXPECT_EQ(t.watch->clearToDrive(t.now, kWaitingSpot, kSpeed), !knockedOver)
        << (knockedOver ? "it knocked the car over: it stays a hazard" : "it touched the car and left it standing");
  }
}

// An opponent's bar that sweeps over the car's nose every cycle without hurting it, and the
// player's own bar that comes down half a second later and knocks the car over: only the one
// that reached the car last is blamed.
TEST(HazardWatch, AKnockOverIsBlamedOnTheHazardThatReachedTheCarLast) {
  GameWorld world;
  world.loadText(R"({"scene": [{"name": "Level", "children": [
    {"name": "Lane", "components": [{"type": "Path", "points": [[0, 0, 0], [0, 0, 20]]}]},
    {"name": "Car", "tag": "Player",
     "components": [{"type": "BoxCollider", "center": [0, 0.5, 1], "size": [1, 1, 2]}]},
    {"name": "Sweep", "position": [0, 5, 10.8], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [4, 0.5, 0.5]}]},
    {"name": "Slam", "position": [0, 5, 10], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [4, 0.5, 0.5]}]}]}]})");
  engine::Entity* car = world.scene->findPath("Level/Car");
  engine::Entity* sweep = world.scene->findPath("Level/Sweep");
  engine::Entity* slam = world.scene->findPath("Level/Slam");
  HazardWatch watch(*world.scene->findPath("Level"), *car,
                    LaneView(*world.scene->findPath("Level/Lane")->get<engine::Path>(), *car, 0.0f));
  car->setLocalPosition(engine::Vec3(0, 0, 9));  // the car waits where both reach it
  double now = 0.0;
  auto watchUntil = [&](double until) {
    while (now < until - 1e-9) {
      now += kFrame;
      const double phase = std::fmod(now, kCycle);
      sweep->setLocalPosition(engine::Vec3(0, phase < 1.0 ? 0.5f : 5.0f, 10.8f));
      slam->setLocalPosition(engine::Vec3(0, phase >= 0.5 && phase < 1.0 ? 0.5f : 5.0f, 10));
      watch.observe(now, car->localPosition().z > 5.0f && phase >= 0.5 + kFrame && phase < 2.0);
    }
  };
  watchUntil(kCycle + 2.5);  // knocked over by the slam once
  car->setLocalPosition(engine::Vec3(0, 0, 0));
  // The sweep comes back in 0.8 s, before the car could be past it; the slam in 1.3 s, after
  // the car is past the slam.
  watchUntil(2.0 * kCycle + 3.2);
  EXPECT_TRUE(watch.clearToDrive(now, kWaitingSpot, kSpeed)) << "the sweep left the car standing: it is harmless";
  watchUntil(3.0 * kCycle + 0.3);  // the slam comes down in 0.2 s
  EXPECT_FALSE(watch.clearToDrive(now, kWaitingSpot, kSpeed)) << "the slam knocked the car over: it stays a hazard";
}

}  // namespace

