#pragma once
// How the bot crosses a hazard's stretch of the lane: a search over short moments of the next
// seconds, where in each moment the car either waits or drives on by one move, for the
// earliest way past the stretch that never stands the car on a step while a hazard is
// forecast there.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace app {

// `Blocked` answers whether the car, `move` moves from its place, would be hit in moment `at`
// (1 = the next): blocked(move, at). The plan asks it for every place it may reach at every
// moment, so it is a plain callable rather than a wrapped one.
template <class Blocked>
struct CrossingProblem {
  int moves = 0;              // driving moves from the car's place to past the stretch
  int moments = 0;            // moments looked ahead
  double moment = 1.0 / 30.0;  // seconds per moment
  Blocked blocked;
};

enum class FirstMove { Drive, Wait, NoWayFound };

// The first move of the earliest safe crossing; driving first when both get there as early.
template <class Blocked>
FirstMove planCrossing(const CrossingProblem<Blocked>& p) {
  constexpr std::uint8_t kByDriving = 1;  // reached by a path whose first move drives
  constexpr std::uint8_t kByWaiting = 2;  // ... whose first move waits
  if (p.moves <= 0) return FirstMove::Drive;
  // For each place on the way, the first moves of the paths that have the car there now.
  std::vector<std::uint8_t> now(static_cast<std::size_t>(p.moves), 0), next(now.size(), 0);
  for (int at = 1; at <= p.moments; ++at) {
    std::fill(next.begin(), next.end(), 0);
    std::uint8_t arrived = 0;
    for (int move = 0; move < p.moves; ++move) {
      const bool start = at == 1 && move == 0;
      const std::uint8_t from = now[static_cast<std::size_t>(move)];
      if (!start && !from) continue;
      if (!p.blocked(move, at)) next[static_cast<std::size_t>(move)] |= start ? kByWaiting : from;
      const std::uint8_t driven = start ? kByDriving : from;
      if (move + 1 >= p.moves) arrived |= driven;
      else if (!p.blocked(move + 1, at)) next[static_cast<std::size_t>(move + 1)] |= driven;
    }
    if (arrived) return arrived & kByDriving ? FirstMove::Drive : FirstMove::Wait;
    // With the car nowhere left to be, no later moment has it anywhere either.
    if (std::none_of(next.begin(), next.end(), [](std::uint8_t by) { return by != 0; })) return FirstMove::NoWayFound;
    now.swap(next);
  }
  return FirstMove::NoWayFound;
}

}  // namespace app
