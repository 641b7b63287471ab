// A race's outcome depends on the seed and the player's inputs, not on how long the drawn frames
// take: the same scripted race drawn at 30, 60 and 144 frames a second and at random frame
// lengths ends in the same finishing order, with the same knock-overs and coins.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/sched/frame_pacer.h"
#include "engine/ui/ui_input.h"
#include "game_scene.h"
#include "racers/coins.h"
#include "state/race_session.h"

namespace {

using testing_support::GameWorld;

struct Outcome {
  std::vector<std::string> order;
  std::vector<int> knockOvers;  // the player's, opponent 1's, opponent 2's
  int coins = 0;

  bool operator==(const Outcome& o) const { return order == o.order && knockOvers == o.knockOvers && coins == o.coins; }
};

std::string describe(const Outcome& o) {
  std::string out = "order:";
  for (const auto& n : o.order) out += " " + n;
  out += "; knock-overs:";
  for (int k : o.knockOvers) out += " " + std::to_string(k);
  return out + "; coins " + std::to_string(o.coins);
}

// The player's hand, seconds from the level's start: it drives, stops before the cannons and
// drives again, and holds on through whatever hits it.
struct Touch {
  double at;
  bool press;
};
const Touch kScript[] = {{5.3, true}, {8.6, false}, {9.9, true}, {13.0, false}, {13.4, true}, {21.0, false},
                         {21.7, true}};

// Level 4 against opponents, drawn in frames of the lengths `next` gives, for 50 s of game.
template <class NextFrame>
Outcome race(NextFrame next) {
  GameWorld w(5);
  content_test::chooseStoredLevel(w, 1, 3);
  content_test::loadGameScene(w);
  std::vector<game::PlayerScript*> racers;
  for (const char* path : {"Levels/L03/Player", "Levels/L03/AI/Op1", "Levels/L03/AI/Op2"})
    racers.push_back(content_test::racerAt(w, path));
  std::vector<bool> couldMove(racers.size(), true);
  Outcome out;
  out.knockOvers.assign(racers.size(), 0);
  engine::FramePacer pacer;
  double played = 0.0;  // game frames run so far
  std::size_t touch = 0;
  while (played < 50.0) {
    pacer.run(next(), [&](float frame) {
      for (; touch < std::size(kScript) && kScript[touch].at <= played + 1e-9; ++touch) {
        if (kScript[touch].press) engine::pressByPath(*w.scene, content_test::kHold);
        else engine::releaseByPath(*w.scene, content_test::kHold);
      }
      w.scene->runFrame(frame);
      played += frame;
      for (std::size_t i = 0; i < racers.size(); ++i) {
        if (!racers[i]) continue;
        if (couldMove[i] && !racers[i]->CanMove) ++out.knockOvers[i];
        couldMove[i] = racers[i]->CanMove;
      }
    });
  }
  out.order = game::RaceSession::current().finishingOrder;
  out.coins = game::CoinScript::TotalCoinsGathered;
  return out;
}

TEST(GameSceneFrameRate, TheSameScriptedRaceEndsTheSameAtEveryFrameRate) {
  const Outcome at60 = race([] { return 1.0 / 60.0; });
  ASSERT_FALSE(at60.order.empty()) << "the race comes to an end: " << describe(at60);
  EXPECT_GT(at60.knockOvers[0], 0) << "the script drives into a hazard: " << describe(at60);
  EXPECT_EQ(race([] { return 1.0 / 30.0; }), at60) << describe(race([] { return 1.0 / 30.0; })) << "\nat 60: " << describe(at60);
  EXPECT_EQ(race([] { return 1.0 / 144.0; }), at60) << describe(race([] { return 1.0 / 144.0; })) << "\nat 60: " << describe(at60);
  std::mt19937 draws(17);
  std::uniform_real_distribution<double> length(0.004, 0.09);
  const Outcome uneven = race([&] { return length(draws); });
  EXPECT_EQ(uneven, at60) << describe(uneven) << "\nat 60: " << describe(at60);
}

}  // namespace
