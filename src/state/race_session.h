#pragma once
// The one race session of the process: what the race now played is, in one place, for the
// parts of the game that make it, the bot that reads it and the replays that will record it.
// It outlives scene reloads, as the rest of the game state does; the game state's names for
// the mode, the level, the crashes and the reward (GameState::GameMode, ...) and the coin
// pickup's TotalCoinsGathered read and write it. Each scene load begins a new race in it.
#include <string>
#include <vector>

namespace game {

enum class RacePhase { Menu, Lobby, Countdown, Racing, Results, Failed, Paused };

// How the level being played was chosen: the mode's stored count of completed levels, the
// level controller's test override, or the bonus draw before a level that is a multiple of 3.
enum class LevelChoice { Stored, TestOverride, BonusDraw };

struct RaceSession {
  RacePhase phase = RacePhase::Menu;
  int mode = -1;  // -1 no mode chosen, 0 solo, 1 against opponents
  // The normal level's index once a level has started (before: the stored number read).
  int level = 0;
  LevelChoice chosenBy = LevelChoice::Stored;
  int bonusLevel = 0;            // the bonus level's index when chosen by the bonus draw
  bool nextStartNormal = true;   // the next start plays the normal level even at a multiple of 3
  int crashes = 0;               // the player's knock-overs in this race
  int coins = 0;                 // coins picked up in this race, all together
  std::vector<std::string> finishingOrder;  // racers' names, first finisher first
  int rewardType = 0;            // what the next watched video pays: 0 coins, 1 skip the level
  bool rewardPending = false;    // a rewarded video was asked for and has not paid yet

  // The session of this process.
  static RaceSession& current();

  bool bonus() const { return chosenBy == LevelChoice::BonusDraw; }
  bool paused() const { return phase == RacePhase::Paused; }
  // A scene load begins a new race: nothing crashed, gathered or finished yet, not paused.
  void beginScene();
  void moveTo(RacePhase next);
  void pause();
  void resume();
  // The values a fresh process starts with.
  void reset() { *this = RaceSession(); }

 private:
  RacePhase pausedFrom_ = RacePhase::Menu;
};

}  // namespace game
