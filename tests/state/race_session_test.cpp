// The one race session: its phase through a race, what it keeps of the race and how the game
// state's names read it.
#include <gtest/gtest.h>

#include "state/game_state.h"
#include "state/race_session.h"

namespace {

using game::RacePhase;
using game::RaceSession;

TEST(RaceSession, APauseComesBackToThePhaseItInterruptedOrToOneReachedMeanwhile) {
  const struct {
    RacePhase before;
    // When true, the case moves to Failed between the pause and the resume.
    bool moveWhilePaused;
    RacePhase afterResume;
  } cases[] = {
      {RacePhase::Racing, false, RacePhase::Racing},
      {RacePhase::Countdown, false, RacePhase::Countdown},
      {RacePhase::Racing, true, RacePhase::Failed},  // an opponent arrived while the player paused
  };
  for (const auto& c : cases) {
    RaceSession s;
    s.moveTo(c.before);
    s.pause();
    s.pause();  // a second pause changes nothing
    EXPECT_TRUE(s.paused());
    // The move must not end the pause: the phase still reads Paused on the next line, and Failed
    // shows only after the resume.
    if (c.moveWhilePaused) s.moveTo(RacePhase::Failed);
    EXPECT_EQ(s.phase, RacePhase::Paused);
    s.resume();
    EXPECT_EQ(s.phase, c.afterResume);
    s.resume();
    EXPECT_EQ(s.phase, c.afterResume) << "a resume without a pause changes nothing";
  }
}

TEST(RaceSession, ASceneLoadBeginsANewRaceAndKeepsWhatOutlivesIt) {
  RaceSession s;
  s.mode = 1;
  s.level = 7;
  s.nextStartNormal = false;
  s.rewardType = 1;
  s.chosenBy = game::LevelChoice::BonusDraw;
  s.crashes = 3;
  s.coins = 400;
  s.finishingOrder = {"Player"};
  // Pausing first makes the scene load start from Paused, so the Menu expected below also shows
  // that a pause does not carry over.
  s.pause();
  s.beginScene();
  EXPECT_EQ(s.phase, RacePhase::Menu);
  EXPECT_FALSE(s.bonus());
  EXPECT_EQ(s.crashes, 0);
  EXPECT_EQ(s.coins, 0);
  EXPECT_TRUE(s.finishingOrder.empty());
  // These four were set before the load and must survive it, unlike the crashes, coins and
  // finishing order above.
  EXPECT_EQ(s.mode, 1);
  EXPECT_EQ(s.level, 7);
  EXPECT_FALSE(s.nextStartNormal);
  EXPECT_EQ(s.rewardType, 1);
}

TEST(RaceSession, TheGameStateNamesReadAndWriteTheSession) {
  // The session is shared, so values left by an earlier test are cleared first.
  game::GameState::resetGameState();
  // This reference is used again after the second reset, so the reset has to change this same
  // object.
  RaceSession& s = RaceSession::current();
  // Two values are written through the game state's names and four through the session, and each
  // is read back from the other side.
  game::GameState::GameMode = 1;
  game::GameState::PlayerCrashes = 2;
  s.level = 12;
  s.bonusLevel = 1;
  s.rewardType = 1;
  s.nextStartNormal = false;
  EXPECT_EQ(s.mode, 1);
  EXPECT_EQ(s.crashes, 2);
  EXPECT_EQ(game::GameState::CurrLevel, 12);
  EXPECT_EQ(game::GameState::CurrBonusLevel, 1);
  EXPECT_EQ(game::GameState::RewardType, 1);
  EXPECT_FALSE(game::GameState::BonusLevelStatic);
  game::GameState::resetGameState();
  // The reset takes the mode from 1 to -1 and BonusLevelStatic, which followed nextStartNormal to
  // false, back to true.
  EXPECT_EQ(s.mode, -1);
  EXPECT_TRUE(game::GameState::BonusLevelStatic);
}

}  // namespace
