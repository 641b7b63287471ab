/*
 * Boils a RaceView down to one hash per part and names the parts in which two sets of hashes
 * differ. The recorder stores the result and the player compares it with a fresh one, so a change
 * to what is hashed, or in which order, makes earlier recordings diverge.
 */
#include "app/replay/race_digest.h"

#include "app/replay/fnv_hash.h"

namespace app::replay {

std::array<std::uint64_t, kDigestParts> digestRace(const RaceView& race) {
  Fnv1a places, knockOvers, coins, phase;
  for (const RacerView& r : race.racers) {
    places.bytes(r.name);
    places.real(r.distance);
    for (int axis = 0; axis < 3; ++axis) places.real(r.position[axis]);
    knockOvers.number(r.canMove);
    knockOvers.number(r.climbing);
    knockOvers.number(r.careWalk);
    phase.number(r.finished);
  }
  // The order of the names counts: the same finishers in another order give another hash.
  for (const std::string& name : race.finishingOrder) phase.bytes(name);
  knockOvers.number(race.playerCrashes);
  coins.number(race.coinsGathered);
  coins.number(race.coinBalance);
  for (std::int64_t v : {std::int64_t{race.phase}, std::int64_t{race.gameMode}, std::int64_t{race.level},
                         std::int64_t{race.bonus}, std::int64_t{race.startMenu}, std::int64_t{race.rewardType},
                         std::int64_t{race.rewardPending}})
    phase.number(v);
  phase.real(race.timeScale);
  // This order must match DigestPart, because differingParts turns the index straight into a part.
  return {places.value(), knockOvers.value(), coins.value(), phase.value()};
}

std::string differingParts(const std::array<std::uint64_t, kDigestParts>& expected,
                           const std::array<std::uint64_t, kDigestParts>& found) {
  std::string out;
  for (std::size_t i = 0; i < kDigestParts; ++i) {
    if (expected[i] == found[i]) continue;
    if (!out.empty()) out += ", ";
    out += digestPartName(static_cast<DigestPart>(i));
  }
  return out;
}

}  // namespace app::replay
