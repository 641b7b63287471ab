#pragma once
// The race state a replay checks once a second, in four parts so that a race that goes
// another way can say how: the racers' places on their paths, the knock-overs, the coins and
// the phase (the race session's phase, mode, level, finishing order and reward; the pause).
#include <array>
#include <cstdint>
#include <string>

#include "app/replay/race_view.h"
#include "app/replay/replay.h"

namespace app::replay {

std::array<std::uint64_t, kDigestParts> digestRace(const RaceView& race);

// "racers' places, coins": the parts that differ, or empty when none does.
std::string differingParts(const std::array<std::uint64_t, kDigestParts>& expected,
                           const std::array<std::uint64_t, kDigestParts>& found);

}  // namespace app::replay
