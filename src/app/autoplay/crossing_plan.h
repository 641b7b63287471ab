#pragma once
// How the bot crosses a hazard's stretch of the lane: a search over short moments of the next
// seconds, where in each moment the car either waits or drives on by one move, for the
// earliest way past the stretch that never stands the car on a step while a hazard is
// forecast there.
#include <functional>

namespace app {

struct CrossingProblem {
  int moves = 0;              // driving moves from the car's place to past the stretch
  int moments = 0;            // moments looked ahead
  double moment = 1.0 / 30.0;  // seconds per moment
  // Whether the car, `move` moves from its place, would be hit in moment `at` (1 = the next).
  std::function<bool(int move, int at)> blocked;
};

enum class FirstMove { Drive, Wait, NoWayFound };

// The first move of the earliest safe crossing; driving first when both get there as early.
FirstMove planCrossing(const CrossingProblem& p);

}  // namespace app
