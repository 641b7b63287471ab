#pragma once
// Which cars the player owns, as the shop keeps it in the saved progress: one flag per car id,
// 1 owned, 0 or absent not owned. A car id is a position in the catalogue, so a negative id
// names no car; no key is ever made for one (it would read "Car-1_Bought").
#include <optional>

namespace engine {
class Preferences;
}

namespace game::ownership {

inline constexpr int kNotOwned = 0;
inline constexpr int kOwned = 1;

// The stored flag of `carId`, or `fallback` when none was stored; nothing for a negative id.
std::optional<int> boughtFlag(const engine::Preferences& prefs, int carId, int fallback);

// Marks `carId` owned without saving; false, with nothing written, for a negative id.
bool markBought(engine::Preferences& prefs, int carId);

}  // namespace game::ownership
