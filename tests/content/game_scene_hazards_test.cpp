// The track's hazards as the game scene lays them out: every kind is in play on enough levels,
// each kind knocks over the racer of its own lane and puts it back at the checkpoint before
// it, a racer waiting at that checkpoint is out of every hazard's reach, and a level with a
// climb, a careful stretch and hazards can be driven to its finish.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/path/path.h"
#include "flow/level_script.h"
#include "flow/levels_parent_script.h"
#include "game_scene.h"
#include "state/saved_progress.h"
#include "racers/hazards/cannon_obstacle.h"
#include "racers/hazards/hammer_script.h"
#include "racers/hazards/rotator_script.h"
#include "racers/hazards/simple_rotation_bar_script.h"

namespace {

using content_test::chooseStoredLevel;
using content_test::loadGameScene;
using content_test::racerAt;
using content_test::waitForHud;
using game::GameController;
using testing_support::GameWorld;

// A racer's collision box reaches 0.06 to 1.74 ahead of its place on the path.
constexpr float kBoxMiddle = 0.9f;

std::string levelPath(int n) { return std::string("Levels/L") + (n < 10 ? "0" : "") + std::to_string(n); }

// The kind of the hazard standing on `e`, or "" when it is none.
std::string kindOf(const engine::Entity& e) {
  if (e.get<game::HammerScript>()) return "hammer";
  if (e.get<game::CannonObstacle>()) return "cannon";
  if (e.get<game::SimpleRotationBarScript>()) return "bar";
  if (e.get<game::RotatorScript>()) return "rotator";
  return "";
}

// The distance along a racer's lane that lies nearest to `point`.
float distanceNearest(const game::PlayerScript& racer, engine::Vec3 point) {
  const engine::Path& lane = *racer.PF->followedPath;
  const float length = lane.length();
  float best = 0.0f;
  float bestGap = 1e9f;
  for (float d = 0.0f; d <= length; d += 0.02f) {
    const engine::Vec3 p = lane.pointAt(d / length, engine::EndOfPath::Stop);
    const float gap = glm::distance(glm::vec2(p.x, p.z), glm::vec2(point.x, point.z));
    if (gap < bestGap) {
      bestGap = gap;
      best = d;
    }
  }
  return best;
}

TEST(GameSceneHazards, EveryKindIsInPlayOnAtLeastFiveLevels) {
  GameWorld w;
  loadGameScene(w);
  const auto* parent = w.scene->findPath("Levels")->get<game::LevelsParentScript>();
  std::map<std::string, int> levelsWith;
  for (const auto& level : parent->Levels) {
    const engine::Entity* hazards = level->findChild("Hazards");
    if (!hazards) continue;
    std::map<std::string, bool> here;
    for (const auto& h : hazards->children()) here[kindOf(*h)] = true;
    for (const auto& [kind, yes] : here) levelsWith[kind] += yes;
  }
  for (const char* kind : {"hammer", "cannon", "bar", "rotator"}) EXPECT_GE(levelsWith[kind], 5) << kind;
}

struct Lane {
  const char* racer;   // below the level
  const char* suffix;  // of the hazards' names on that racer's lane
};
const Lane kLanes[] = {{"Player", "Lane1"}, {"AI/Op1", "Lane2"}, {"AI/Op2", "Lane3"}};

// Level `n` against opponents, from the end of the countdown, with every racer standing still.
struct StillRace {
  StillRace(int n, std::uint64_t seed) : w(seed), level(levelPath(n)) {
    chooseStoredLevel(w, 1, n);
    loadGameScene(w);
    w.run(1);
    ready = waitForHud(w, 6.0);
    for (const Lane& lane : kLanes) {
      game::PlayerScript* r = racerAt(w, level + "/" + lane.racer);
      racers.push_back(r);
      if (r) r->PF->speed = 0.0f;
    }
  }
  GameWorld w;
  std::string level;
  bool ready = false;
  std::vector<game::PlayerScript*> racers;
};

// Each kind's first level: every racer parked in its own hazard's reach is knocked over within
// two cycles and put back at the checkpoint before the hazard; parked at that checkpoint, no
// racer is touched for three cycles.
TEST(GameSceneHazards, EachKindKnocksOverTheRacerOfItsLaneAndSparesOneWaitingBeforeIt) {
  const std::pair<const char*, int> firsts[] = {{"Hammer", 1}, {"Cannon", 3}, {"Bar", 5}, {"Rotator", 7}};
  for (const auto& [kind, n] : firsts) {
    SCOPED_TRACE(std::string(kind) + " on level " + std::to_string(n));
    StillRace race(n, 21);
    ASSERT_TRUE(race.ready);
    std::vector<float> hazardAt;
    float longestCycle = 0.0f;
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string name = race.level + "/Hazards/" + kind + "0" + kLanes[i].suffix;
      engine::Entity* hazard = race.w.scene->findPath(name);
      ASSERT_NE(hazard, nullptr) << name;
      ASSERT_NE(race.racers[i], nullptr);
      hazardAt.push_back(distanceNearest(*race.racers[i], hazard->position()));
      const auto* anim = hazard->get<engine::Animator>();
      const auto* start = hazard->get<game::RotatorScript>();
      ASSERT_TRUE(anim && start);
      longestCycle = std::max(longestCycle, start->t + 2.0f * 4.0f / anim->speed);
    }
    const auto& checkpoints = race.w.scene->findPath(race.level)->get<game::LevelScript>()->Checkpoints;
    ASSERT_FALSE(checkpoints.empty());
    const float before = checkpoints.front();

    // Waiting at the checkpoint: nobody is hit.
    for (game::PlayerScript* r : race.racers) r->PF->distanceTravelled = before;
    for (double t = 0; t < longestCycle; t += 0.1) {
      race.w.runFor(0.1);
      for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(race.racers[i]->CanMove) << kLanes[i].racer << " at " << t << " s";
    }
    // In the hazard's reach: each is knocked over, and comes back at that checkpoint.
    std::vector<bool> hit(3, false);
    std::vector<bool> back(3, false);
    for (std::size_t i = 0; i < 3; ++i) race.racers[i]->PF->distanceTravelled = hazardAt[i] - kBoxMiddle;
    for (double t = 0; t < longestCycle; t += 0.05) {
      race.w.runFor(0.05);
      for (std::size_t i = 0; i < 3; ++i) {
        game::PlayerScript& r = *race.racers[i];
        if (!r.CanMove) hit[i] = true;
        if (hit[i] && !back[i] && r.CanMove) {
          back[i] = true;
          EXPECT_NEAR(r.PF->distanceTravelled, before, 0.1f) << kLanes[i].racer;
          r.PF->speed = 0.0f;  // an opponent's respawn sends it on; keep it off the track ahead
          r.PF->distanceTravelled = -5.0f;
        }
      }
    }
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(back[i]) << kLanes[i].racer << " was never hit and put back";
    EXPECT_EQ(GameController::PlayerCrashes, 1) << "one crash of the player, the opponents' are not counted";
  }
}

TEST(GameSceneHazards, ALevelWithAClimbACarefulStretchAndHazardsCanBeDrivenToTheFinish) {
  GameWorld w(9);
  chooseStoredLevel(w, 0, 7);
  loadGameScene(w);
  w.run(1);
  ASSERT_TRUE(waitForHud(w, 3.0));
  game::PlayerScript* player = racerAt(w, "Levels/L07/Player");
  engine::Entity* care = w.scene->findPath("Levels/L07/Hazards/Care");
  ASSERT_NE(care, nullptr);
  const float mudFrom = distanceNearest(*player, care->findChild("Start")->position());
  const float mudTo = distanceNearest(*player, care->findChild("End")->position());

  bool slowedByMud = false;
  engine::pressByPath(*w.scene, content_test::kHold);
  for (double t = 0; t < 120 && !player->RaceFinished; t += 0.25) {
    w.runFor(0.25);
    const float d = player->PF->distanceTravelled;
    if (player->CareWalk && d > mudFrom + 1.0f && d < mudTo - 1.0f && player->PF->speed == 0.7f) slowedByMud = true;
    // Knocked over, the driver waits a little longer each time before it drives on again, so
    // that it meets the hazard at another point of its cycle.
    if (!player->RaceFinished && player->CanMove && player->PF->speed == 0.0f) {
      engine::releaseByPath(*w.scene, content_test::kHold);
      w.runFor(0.1 + 0.4 * (GameController::PlayerCrashes % 8));
      engine::pressByPath(*w.scene, content_test::kHold);
    }
  }
  ASSERT_TRUE(player->RaceFinished);
  EXPECT_TRUE(w.log.contains("Start Climbing"));
  EXPECT_TRUE(w.log.contains("Stop Climbing"));
  EXPECT_TRUE(slowedByMud);
  EXPECT_FALSE(player->CareWalk) << "the stretch's end zone lets the racer run again";
  EXPECT_EQ(w.prefs.getInt(game::progress::kLevelsCompleted, -1), 8);
  EXPECT_EQ(content_test::warningsIn(w.log), "");
}

// Driving blind to a steady rhythm, 2.5 s on and 0.5 s off from the countdown's end, does not
// get through the late levels untouched: their hazards' cycles differ, so the rhythm meets one.
TEST(GameSceneHazards, ABlindRhythmIsKnockedOverOnTheLateLevels) {
  for (const int n : {40, 47, 53, 59}) {
    SCOPED_TRACE("level " + std::to_string(n + 1));
    GameWorld w(static_cast<std::uint64_t>(n));
    chooseStoredLevel(w, 0, n);
    loadGameScene(w);
    w.run(1);
    ASSERT_TRUE(waitForHud(w, 3.0));
    game::PlayerScript* player = racerAt(w, levelPath(n) + "/Player");
    for (double t = 0; t < 120 && !player->RaceFinished && GameController::PlayerCrashes == 0; t += 3.0) {
      engine::pressByPath(*w.scene, content_test::kHold);
      w.runFor(2.5);
      engine::releaseByPath(*w.scene, content_test::kHold);
      w.runFor(0.5);
    }
    EXPECT_GE(GameController::PlayerCrashes, 1);
  }
}

}  // namespace
