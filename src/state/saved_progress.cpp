#include "state/saved_progress.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"

namespace game::progress {

std::string carBoughtKey(int carId) { return "Car" + std::to_string(carId) + "_Bought"; }

std::string ghostRunKey(int level, bool bonus) { return (bonus ? "GhostBonus" : "GhostLevel") + std::to_string(level); }

void addCoins(engine::Preferences& prefs, int delta) {
  const long long sum = static_cast<long long>(prefs.getInt(kCoins, 0)) + delta;
  const long long clamped = std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  prefs.setInt(kCoins, static_cast<int>(clamped));
}

void seedFirstRun(engine::Preferences& prefs, engine::Log& log) {
  if (prefs.getInt(kFirstTime, 0) != 0) return;
  log.info(kFirstTime);
  // A "FirstTime" that is missing while other entries exist (its row was damaged and set
  // aside) is not a fresh install: only what is absent gets its first-run value.
  if (!prefs.contains(kCurrentSelectedCar)) prefs.setInt(kCurrentSelectedCar, 0);
  if (!prefs.contains(kCoins)) prefs.setInt(kCoins, kFirstRunCoins);
  prefs.setInt(kFirstTime, 1);
  prefs.save();
}

}  // namespace game::progress
