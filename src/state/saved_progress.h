#pragma once
// The keys of the saved progress and the first-run seeding that the level start and the car
// shop share. Every entry is a 32-bit integer.
#include <string>

namespace engine {
class Log;
class Preferences;
}  // namespace engine

namespace game::progress {

inline constexpr const char* kFirstTime = "FirstTime";
inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kCurrentSelectedCar = "CurrentSelectedCar";
inline constexpr const char* kLevelsCompleted = "LevelsCompleted";
inline constexpr const char* kLevelsCompletedMulti = "LevelsCompletedMulti";
// The player's settings: 1 on, 0 off; a missing key is on.
inline constexpr const char* kSoundOn = "SoundOn";
inline constexpr const char* kMusicOn = "MusicOn";
inline constexpr const char* kVibrationOn = "VibrationOn";
// Whether the best run of a level drives beside the player in a solo race.
inline constexpr const char* kGhostsOn = "GhostsOn";

// A fresh install's balance, whichever screen seeds it first (the start menu, the level start
// or the garage), so a player's first coins do not depend on where they looked first.
inline constexpr int kFirstRunCoins = 5000;
// What a rewarded video watched to the end pays when it pays coins.
inline constexpr int kVideoRewardCoins = 900;

// "Car" + the car id in decimal + "_Bought": car 12 is "Car12_Bought".
std::string carBoughtKey(int carId);
// The record of a level's best solo run: "GhostLevel" or "GhostBonus" + the level's index in
// its list, in decimal: normal level 7 (the eighth) is "GhostLevel7".
std::string ghostRunKey(int level, bool bonus);

// Adds to the coin balance without saving. A damaged balance near the integer limits
// saturates instead of overflowing.
void addCoins(engine::Preferences& prefs, int delta);

// On a fresh install: logs "FirstTime", selects car 0, sets the coins to kFirstRunCoins and
// marks the seeding done, then saves. Does nothing once "FirstTime" is set; keeps a selected
// car and a coin balance that are already stored.
void seedFirstRun(engine::Preferences& prefs, engine::Log& log);

}  // namespace game::progress
