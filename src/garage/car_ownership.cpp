/*
 * Reads and writes a car's bought flag in the preferences, turning away negative ids before a key
 * is built; saving is left to the caller.
 */
#include "garage/car_ownership.h"

#include "engine/prefs/preferences.h"
#include "state/saved_progress.h"

namespace game::ownership {

std::optional<int> boughtFlag(const engine::Preferences& prefs, int carId, int fallback) {
  if (carId < 0) return std::nullopt;
  return prefs.getInt(progress::carBoughtKey(carId), fallback);
}

bool markBought(engine::Preferences& prefs, int carId) {
  if (carId < 0) return false;
  prefs.setInt(progress::carBoughtKey(carId), kOwned);
  return true;
}

}  // namespace game::ownership
