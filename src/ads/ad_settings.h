#pragma once
// The ad service's game identifier belongs to the build, not to the code: a store build sets
// the CMake cache variable (cmake -DCRASHWAY_AD_GAME_ID=7654321), which arrives here as the
// compile definition of the same name. Builds without one (tests, local play against the
// simulated service) use a placeholder that no real account has.
#include <string_view>

#ifndef CRASHWAY_AD_GAME_ID
#define CRASHWAY_AD_GAME_ID "1234567"
#endif

namespace game {

inline constexpr std::string_view kAdGameId = CRASHWAY_AD_GAME_ID;

// The service only accepts identifiers of seven decimal digits; a mistyped build setting
// stops the build here rather than on a phone that never shows an ad.
constexpr bool isAdGameId(std::string_view id) {
  if (id.size() != 7) return false;
  for (char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}
static_assert(isAdGameId(kAdGameId), "CRASHWAY_AD_GAME_ID must be a string of 7 decimal digits");

}  // namespace game
