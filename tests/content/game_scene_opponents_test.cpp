// The opponents race on every level: with the player standing still at the start line, both
// opponents reach the finish, each within half as long again as a clean run of its lane (no
// knock-over) takes. A player who waits or crashes a lot therefore loses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/path/path.h"
#include "flow/level_script.h"
#include "game_scene.h"
#include "racers/helper_script.h"

namespace {

using content_test::chooseStoredLevel;
using content_test::loadGameScene;
using content_test::racerAt;
using content_test::waitForHud;
using testing_support::GameWorld;

constexpr double kSlowestShare = 1.5;

std::string levelPath(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "Levels/L%02d", n);
  return name;
}

// The distance along `racer`'s lane nearest to the entity at `path` (a mud zone's edge).
float laneDistanceOf(const GameWorld& w, const game::PlayerScript& racer, const std::string& path) {
  const engine::Entity* e = w.scene->findPath(path);
  if (!e) return -1.0f;
  const engine::Path& lane = *racer.PF->followedPath;
  const engine::Vec3 at = e->position();
  float best = 0.0f, bestGap = 1e9f;
  for (float d = 0.0f; d <= lane.length(); d += 0.05f) {
    const engine::Vec3 p = lane.pointAt(d / lane.length(), engine::EndOfPath::Stop);
    const float gap = glm::distance(glm::vec2(p.x, p.z), glm::vec2(at.x, at.z));
    if (gap < bestGap) bestGap = gap, best = d;
  }
  return best;
}

// Seconds an opponent takes from `from` to the finish without a knock-over: its running speed,
// the careful speed through the mud, the stair speed on the climb.
double cleanRunSeconds(const GameWorld& w, const std::string& level, const game::PlayerScript& racer, float from) {
  const auto& ls = *w.scene->findPath(level)->get<game::LevelScript>();
  const float finish = ls.TotalLength;
  double seconds = (finish - from) / game::HelperScript::AIRunSpeed;
  auto slowStretch = [&](float a, float b, float speed) {
    a = std::max(a, from);
    b = std::min(b, finish);
    if (b > a) seconds += (b - a) / speed - (b - a) / game::HelperScript::AIRunSpeed;
  };
  if (ls.LevelClimb) slowStretch(ls.ClimbStartPoint, ls.ClimbEndPoint, game::HelperScript::PlayerStairSpeed);
  if (w.scene->findPath(level + "/Hazards/Care"))
    slowStretch(laneDistanceOf(w, racer, level + "/Hazards/Care/Start"),
                laneDistanceOf(w, racer, level + "/Hazards/Care/End"), game::HelperScript::PlayerCareSpeed);
  return seconds;
}

class OpponentsRace : public testing::TestWithParam<int> {};

TEST_P(OpponentsRace, BothFinishWithinHalfAgainACleanRunWhileThePlayerStandsStill) {
  const int n = GetParam();
  GameWorld w(static_cast<std::uint64_t>(n) + 1);
  chooseStoredLevel(w, 1, n);
  loadGameScene(w);
  w.run(1);
  ASSERT_TRUE(waitForHud(w, 8.0));
  const std::string level = levelPath(n);
  const char* names[] = {"AI/Op1", "AI/Op2"};
  game::PlayerScript* racers[2];
  double allowed[2];
  double finished[2] = {-1.0, -1.0};
  int knockOvers[2] = {0, 0};
  std::string where[2];  // each knock-over's time from the countdown's end and distance
  bool couldMove[2] = {true, true};
  for (int i = 0; i < 2; ++i) {
    racers[i] = racerAt(w, level + "/" + names[i]);
    ASSERT_NE(racers[i], nullptr) << names[i];
    allowed[i] = kSlowestShare * cleanRunSeconds(w, level, *racers[i], racers[i]->PF->distanceTravelled);
  }
  const double start = w.scene->time().gameTime;
  const double limit = std::max(allowed[0], allowed[1]) + 1.0;
  while (w.scene->time().gameTime - start < limit && (finished[0] < 0.0 || finished[1] < 0.0)) {
    w.run(1);
    for (int i = 0; i < 2; ++i) {
      if (couldMove[i] && !racers[i]->CanMove) {
        ++knockOvers[i];
        char at[48];
        std::snprintf(at, sizeof at, " %.2f s at %.2f", w.scene->time().gameTime - start, racers[i]->PF->distanceTravelled);
        where[i] += at;
      }
      couldMove[i] = racers[i]->CanMove;
      if (finished[i] < 0.0 && racers[i]->RaceFinished) finished[i] = w.scene->time().gameTime - start;
    }
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_GE(finished[i], 0.0) << names[i] << " never finished; knocked over" << where[i];
    EXPECT_LE(finished[i], allowed[i]) << names[i] << " knocked over" << where[i];
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, OpponentsRace, testing::Range(0, 60));

}  // namespace
