#pragma once
// The game state that outlives every scene reload and is lost when the process ends: which
// level and mode are being played, the opponents' skins, the crash count of the race, what
// the next watched video pays. Every subsystem may read it; it sits below all of them. The
// game controller's names for it (GameController::CurrLevel, ...) read the same.
namespace game {

struct GameState {
  inline static int P2Skin = 0;
  inline static int P3Skin = 0;
  inline static int CurrLevel = 0;
  inline static int GameMode = -1;  // -1 no mode chosen, 0 solo, 1 against opponents
  inline static bool StartMenu = true;
  inline static bool BonusLevelStatic = true;
  inline static int PlayerCrashes = 0;
  inline static int CurrBonusLevel = 0;
  inline static int RewardType = 0;  // what the next watched video pays: 0 coins, 1 skip the level

  // The values a fresh process starts with (tests begin from here).
  static void resetGameState();
};

}  // namespace game
