// The crossing plan: the earliest safe way past a hazard's stretch, driving first on a tie.
#include "app/autoplay/crossing_plan.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::FirstMove;
using CrossingProblem = app::CrossingProblem<std::function<bool(int move, int at)>>;
using app::planCrossing;

// blocked(move, at) tells whether place number move is shut at moment at. Place 0 is where the car
// stands, and the last place is moves - 1.
struct Case {
  const char* what;
  int moves;
  std::function<bool(int move, int at)> blocked;
  FirstMove expected;
};

// In the short-gap case, places 1 and 2 are open at moment 5 and then from 21 on; one moment is
// too few for both, so waiting wins.
TEST(CrossingPlan, PicksTheFirstMoveOfTheEarliestSafeCrossing) {
  const Case cases[] = {
      {"a free stretch is driven at once", 5, [](int, int) { return false; }, FirstMove::Drive},
      {"no stretch left to cross", 0, [](int, int) { return true; }, FirstMove::Drive},
      {"a hazard on the next place for a while: wait where the car stands", 4,
       [](int move, int at) { return move == 1 && at <= 10; }, FirstMove::Wait},
      {"a hazard coming onto the car's own place: drive off it", 4,
       [](int move, int at) { return move == 0 && at >= 2; }, FirstMove::Drive},
      {"the last place shut for a while: driving up to it and waiting there is as early", 4,
       [](int move, int at) { return move == 3 && at <= 6; }, FirstMove::Drive},
      {"a place that is never free: no way through", 4, [](int move, int) { return move == 2; },
       FirstMove::NoWayFound},
      {"a gap too short to drive through: wait for the next one", 3,
       [](int move, int at) { return (move == 1 || move == 2) && (at <= 4 || (at >= 6 && at <= 20)); }, FirstMove::Wait},
  };
  for (const Case& c : cases) {
    CrossingProblem p;
    p.moves = c.moves;
    // 60 moments outlast the longest temporary hazard, which ends at 20, so only a place that
    // never opens gives NoWayFound.
    p.moments = 60;
    p.blocked = c.blocked;
    EXPECT_EQ(planCrossing(p), c.expected) << c.what;
  }
}

// Place 1 is shut through moment 40. A search of 30 moments ends before it opens, while one of 60
// reaches the opening, so the same problem changes from NoWayFound to Wait.
TEST(CrossingPlan, FindsNoWayWhenTheHazardOutlastsTheMomentsLookedAt) {
  CrossingProblem p;
  p.moves = 2;
  p.moments = 30;
  p.blocked = [](int move, int at) { return move == 1 && at <= 40; };
  EXPECT_EQ(planCrossing(p), FirstMove::NoWayFound);
  p.moments = 60;
  EXPECT_EQ(planCrossing(p), FirstMove::Wait);
}

}  // namespace
