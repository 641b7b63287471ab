#pragma once
// The game state that outlives every scene reload and is lost when the process ends: which
// level and mode are being played, the opponents' skins, the crash count of the race, what
// the next watched video pays. Every subsystem may read it; it sits below all of them. The
// game controller's names for it (GameController::CurrLevel, ...) read the same. The mode,
// the level, the bonus choice, the crashes and the reward are views onto the one race session
// (state/race_session.h), which owns them.
#include "state/race_session.h"

namespace game {

struct GameState {
  inline static int P2Skin = 0;
  inline static int P3Skin = 0;
  inline static int& CurrLevel = RaceSession::current().level;
  inline static int& GameMode = RaceSession::current().mode;
  inline static bool StartMenu = true;
  inline static bool& BonusLevelStatic = RaceSession::current().nextStartNormal;
  inline static int& PlayerCrashes = RaceSession::current().crashes;
  inline static int& CurrBonusLevel = RaceSession::current().bonusLevel;
  inline static int& RewardType = RaceSession::current().rewardType;

  // The values a fresh process starts with (tests begin from here).
  static void resetGameState();
};

}  // namespace game
