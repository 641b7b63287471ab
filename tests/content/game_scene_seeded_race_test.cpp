// A seeded race against two opponents ends the same way every time: the same finishing
// order, the same knock-overs and the same coins. The figures below were recorded from the
// game as it stood before the physics world learned to skip work (trigger overlaps kept from
// the last step, box shapes without contact faces where no face is needed); any change to
// what the physics reports shows up here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_scene.h"
#include "racers/coins.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"
#include "results/level_complete_ui_script.h"

namespace {

using testing_support::GameWorld;

struct RacerFigures {
  const char* path;
  int knockOvers;
  int arrivalFrame;  // frames after the race screen came up; -1 never arrived
};

struct SeededRace {
  std::uint64_t seed;
  int level;
  std::vector<std::string> order;  // every racer, in the order they arrived
  int playerCrashes;
  int coins;
  std::vector<RacerFigures> racers;
};

// Levels 7 and 3 are driven to the end by all three; on level 40 the player arrives and the
// opponents have not when the watch ends. In each the results screen closes the race for the
// opponents still on the track, who keep those places when they cross the line later. The
// figures were recorded again when the levels got their present hazards; when the random draws
// became the game's own (the opponents' names and the coins' places are drawn); when the
// opponents' hazards were timed against the opponents' runs; when the control held through a
// knock-over came to drive the rebuilt car on; when the player's hazards were timed to let a
// car driving on from its checkpoint through after a knock-over or two (on level 3 the player
// now gets through the cannon untouched) and the lobby stopped giving opponents the player's
// car (the names); and when an opponent placed by the results stopped being listed a second
// time on its arrival (the orders; the lobby keeping the two opponents in different cars drew
// the same cars for these three races as before).
const std::vector<SeededRace> kRaces = {
    {11, 7, {"Player", "Dart", "Comet"}, 0, 900,
     {{"Player", 0, 1772}, {"AI/Op1", 1, 2184}, {"AI/Op2", 1, 2198}}},
    {3, 3, {"Player", "Comet", "Dart"}, 0, 800,
     {{"Player", 0, 1415}, {"AI/Op1", 1, 1883}, {"AI/Op2", 1, 1835}}},
    {7, 40, {"Player", "Comet", "Dart"}, 2, 1900, {{"Player", 2, 2064}, {"AI/Op1", 1, -1}, {"AI/Op2", 1, -1}}},
};

TEST(GameSceneSeededRace, EndsWithTheRecordedOrderKnockOversAndCoins) {
  for (const SeededRace& race : kRaces) {
    SCOPED_TRACE("seed " + std::to_string(race.seed) + ", level " + std::to_string(race.level));
    GameWorld w(race.seed);
    content_test::chooseStoredLevel(w, 1, race.level);
    content_test::loadGameScene(w);
    w.run(1);
    ASSERT_TRUE(content_test::waitForHud(w, 8.0));
    char level[32];
    std::snprintf(level, sizeof level, "Levels/L%02d/", race.level);
    std::vector<game::PlayerScript*> racers;
    for (const RacerFigures& r : race.racers) {
      racers.push_back(content_test::racerAt(w, level + std::string(r.path)));
      ASSERT_NE(racers.back(), nullptr) << r.path;
    }
    game::PlayerScript& player = *racers.front();

    // The player holds the move control as in holdToFinish, pressing again every quarter of
    // a second when knocked over; every racer is watched frame by frame until all arrive or
    // 45 seconds have passed.
    std::vector<int> knockOvers(racers.size(), 0);
    std::vector<int> arrival(racers.size(), -1);
    std::vector<bool> couldMove(racers.size(), true);
    engine::pressByPath(*w.scene, content_test::kHold);
    for (int frame = 0; frame < 60 * 45; ++frame) {
      if (frame % 15 == 0 && !player.RaceFinished && player.CanMove && player.PF->speed == 0.0f) {
        engine::releaseByPath(*w.scene, content_test::kHold);
        w.run(1);
        engine::pressByPath(*w.scene, content_test::kHold);
      }
      w.run(1);
      bool all = true;
      for (std::size_t i = 0; i < racers.size(); ++i) {
        if (couldMove[i] && !racers[i]->CanMove) ++knockOvers[i];
        couldMove[i] = racers[i]->CanMove;
        if (arrival[i] < 0 && racers[i]->RaceFinished) arrival[i] = frame;
        all = all && racers[i]->RaceFinished;
      }
      if (all) break;
    }
    EXPECT_EQ(game::RaceSession::current().finishingOrder, race.order);
    EXPECT_EQ(game::GameController::PlayerCrashes, race.playerCrashes);
    EXPECT_EQ(game::CoinScript::TotalCoinsGathered, race.coins);
    for (std::size_t i = 0; i < racers.size(); ++i) {
      EXPECT_EQ(knockOvers[i], race.racers[i].knockOvers) << race.racers[i].path;
      EXPECT_EQ(arrival[i], race.racers[i].arrivalFrame) << race.racers[i].path;
    }
  }
}

}  // namespace
