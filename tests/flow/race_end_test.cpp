// Arrivals, stored progress, the results screen, the navigation buttons and the rewards.
#include <gtest/gtest.h>

#include "ads/adcontrol.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "flow/level_script.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"
#include "results/level_complete_ui_script.h"
#include "state/race_session.h"
#include "state/saved_progress.h"
#include "support/game_world.h"

namespace {

using game::GameController;
using testing_support::GameWorld;

// Each test gets a fresh world and must call start before using gc, which is null until then.
// After a reload gc still points to the controller of the first load, so tests that go on to the
// new scene ask world.controller() or read the statics.
struct RaceEnd : ::testing::Test {
  // The flag defaults to true so that a multiple of 3 starts its normal level; a test that wants
  // the bonus level passes false.
  void start(int mode, int stored, bool bonusStatic = true) {
    world.prefs.setInt(game::progress::kFirstTime, 1);
    world.prefs.setInt(mode == 0 ? game::progress::kLevelsCompleted : game::progress::kLevelsCompletedMulti, stored);
    GameController::GameMode = mode;
    GameController::BonusLevelStatic = bonusStatic;
    world.load("race_level.json");
    // The level starts in this frame, so the tests begin with a race already chosen.
    world.run(1);
    gc = world.controller();
  }
  game::PlayerScript* player() { return world.scene->findPath("Levels/L0/Player")->get<game::PlayerScript>(); }
  // The fallback of -1 makes a key that was never written differ from a stored 0.
  int stored(const char* key) { return world.prefs.getInt(key, -1); }

  GameWorld world;
  GameController* gc = nullptr;
};

TEST_F(RaceEnd, PlayerArrivalStoresTheNextLevelAndOpensResultsLater) {
  start(1, 4);
  gc->LevelComplete();
  EXPECT_TRUE(world.log.contains("Saved Level:5"));
  EXPECT_EQ(stored(game::progress::kLevelsCompletedMulti), 5);
  EXPECT_EQ(world.device.vibrationCount(), 1);
  // The results are closed after 1.4 s and open after 1.52 s, which pins the delay to about 1.5 s
  // without depending on a single frame.
  world.runFor(1.4);
  EXPECT_FALSE(gc->LCUIS->entity().activeSelf());
  world.runFor(0.12);
  EXPECT_TRUE(gc->LCUIS->entity().activeSelf());
}

// The number to save would be 101, and the store gets 1 in its place, not 0 and not 101.
TEST_F(RaceEnd, CompletingLevel100StoresOne) {
  start(0, 100);
  gc->LevelComplete();
  EXPECT_TRUE(world.log.contains("Saved Level:1"));
  EXPECT_EQ(stored(game::progress::kLevelsCompleted), 1);
}

TEST_F(RaceEnd, ABonusLevelStoresNothing) {
  start(1, 3, false);
  ASSERT_TRUE(gc->BonusLevel);
  gc->LevelComplete();
  // The message is logged for a bonus level as well, so only the stored number, still 3, tells
  // whether anything was written.
  EXPECT_TRUE(world.log.contains("Saved Level:4"));
  EXPECT_EQ(stored(game::progress::kLevelsCompletedMulti), 3);
}

TEST_F(RaceEnd, EachArrivingOpponentFailsTheLevelAgain) {
  start(1, 2);
  gc->OnLevelFailEvents.addSetActive(*world.scene->findPath("Levels/L0/LevelEnd/Finish"), false);
  // The car is given a speed by hand so that the stop made by LevelFail can be seen.
  player()->PF->speed = 1.8f;
  gc->LevelFail();
  EXPECT_FLOAT_EQ(player()->PF->speed, 0.0f);
  gc->LevelFail();
  // A second arrival isn't filtered out: the failure runs once for each opponent that gets to the
  // finish.
  EXPECT_EQ(world.log.count("LevelFail"), 2);
}

TEST_F(RaceEnd, MoveAndStopFollowTheRacersState) {
  start(0, 2);
  gc->Player_Move();
  EXPECT_FLOAT_EQ(player()->PF->speed, 1.8f);
  // Climbing is read when Player_Move is called, so the flag is set first and the control pressed
  // again: 1.8 becomes 0.6.
  player()->Climbing = true;
  gc->Player_Move();
  EXPECT_FLOAT_EQ(player()->PF->speed, 0.6f);
  gc->Player_Stop();
  EXPECT_FLOAT_EQ(player()->PF->speed, 0.0f);
}

// The control as it stands when the rebuilt car may move decides whether it drives on: held
// through the hit, pressed while the car lay knocked over, or let go meanwhile.
TEST(RaceEndControl, TheControlHeldWhenTheCarIsRebuiltDrivesItOn) {
  // What happens to the control between the hit and the rebuilding.
  enum class During { Nothing, Press, Release };
  struct Case {
    const char* what;
    bool heldAtHit;
    During during;
    bool drivesOn;
  } cases[] = {
      {"held through the hit", true, During::Nothing, true},
      {"pressed while knocked over", false, During::Press, true},
      {"let go while knocked over", true, During::Release, false},
      {"not held", false, During::Nothing, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameWorld w;
    w.prefs.setInt(game::progress::kFirstTime, 1);
    w.prefs.setInt(game::progress::kLevelsCompleted, 2);
    GameController::GameMode = 0;
    GameController::BonusLevelStatic = true;
    w.load("race_level.json");
    w.run(1);
    GameController* flow = w.controller();
    game::PlayerScript* racer = w.scene->findPath("Levels/L0/Player")->get<game::PlayerScript>();
    if (c.heldAtHit) flow->Player_Move();
    w.runFor(0.2);
    racer->OnPlayerGetHit();
    // The hit comes at 0.2 s and this check at 0.5 s, well inside the second the car lies knocked
    // over.
    w.runFor(0.3);
    EXPECT_FLOAT_EQ(racer->PF->speed, 0.0f) << "a knocked-over car stands";
    // Pressing or letting go now has no effect on the speed yet; the state of the control has to
    // be remembered until the car may move.
    if (c.during == During::Press) flow->Player_Move();
    if (c.during == During::Release) flow->Player_Stop();
    EXPECT_FLOAT_EQ(racer->PF->speed, 0.0f) << "until it is rebuilt";
    // 0.3 s and 0.8 s make 1.1 s since the hit, just past the rebuilding.
    w.runFor(0.8);
    ASSERT_TRUE(racer->CanMove) << "rebuilt a second after the hit";
    // Measured from the rebuilding on, so the distance driven before the hit doesn't count.
    const float from = racer->PF->distanceTravelled;
    w.runFor(0.5);
    EXPECT_EQ(racer->PF->speed > 0.0f, c.drivesOn);
    EXPECT_EQ(racer->PF->distanceTravelled > from, c.drivesOn);
  }
}

TEST_F(RaceEnd, CoinRewardPaysIntoTheStoreButNotTheLabel) {
  start(0, 2);
  world.prefs.setInt(game::progress::kCoins, 1200);
  // Writes 1200 into the label first, so the label can be seen to keep it when the store changes.
  gc->UpdateCoinUI();
  GameController::RewardType = 0;
  gc->OnRewardComplete();
  // Reward type 0 adds 900 coins: 1200 becomes 2100.
  EXPECT_EQ(stored(game::progress::kCoins), 2100);
  EXPECT_EQ(gc->CoinText->text(), "$1200") << "the display shows the new balance only after the next reload";
}

TEST_F(RaceEnd, SkipRewardStoresTheNextLevelAndReloads) {
  start(0, 7);
  // Reward type 1 skips the level. It stores 7 + 1 as a completed level would, and the reload then
  // starts from that number.
  GameController::RewardType = 1;
  gc->OnRewardComplete();
  EXPECT_EQ(stored(game::progress::kLevelsCompleted), 8);
  EXPECT_TRUE(world.scene->reloadPending());
  world.run(2);
  EXPECT_EQ(GameController::CurrLevel, 8);
}

// Retrying from the bonus level doesn't draw another one: the same stored 3 now gives normal level
// 3.
TEST_F(RaceEnd, RetryPlaysTheStoredLevelAsANormalLevel) {
  start(1, 3, false);
  ASSERT_TRUE(gc->BonusLevel);
  gc->OnClickRetry();
  world.run(2);
  EXPECT_FALSE(world.controller()->BonusLevel);
  EXPECT_EQ(GameController::CurrLevel, 3);
}

TEST_F(RaceEnd, HomeFromPauseShowsTheMenusAndStartsNothing) {
  start(0, 2);
  gc->OnClickPauseGame();
  EXPECT_FLOAT_EQ(world.scene->time().timeScale, 0.0f);
  gc->OnClickHomeButton();
  // Leaving has to undo the pause, because the time scale would otherwise stay at zero.
  EXPECT_FLOAT_EQ(world.scene->time().timeScale, 1.0f);
  // With the mode at -1 the reloaded scene has nothing to start, so it stays on the menus.
  EXPECT_EQ(GameController::GameMode, -1);
  EXPECT_TRUE(GameController::StartMenu);
  // The race started by the fixture logged the same message, so it is cleared before the reload.
  world.log.clear();
  world.run(2);
  EXPECT_FALSE(world.log.contains("Start Normal Level"));
  EXPECT_FALSE(world.scene->findPath("Levels/L0")->activeSelf());
}

TEST_F(RaceEnd, KeyAPausesFromAPhysicsStepButCannotResume) {
  start(0, 2);
  world.device.setKeyHeld(engine::Key::A, true);
  // The key is read in a physics step, so a few frames are run to be sure that one falls among
  // them.
  world.run(3);
  EXPECT_FLOAT_EQ(world.scene->time().timeScale, 0.0f);
  world.run(3);
  EXPECT_FLOAT_EQ(world.scene->time().timeScale, 0.0f) << "no physics step runs while paused";
  gc->OnClickResumeGame();
  // Checked before another frame runs, as the key is still held and the next physics step would
  // pause again.
  EXPECT_FLOAT_EQ(world.scene->time().timeScale, 1.0f);
}

// The scene data names the ad controller the game controller asks ("Ads"); the process-wide
// one is only for scene data that names none.
TEST_F(RaceEnd, TheInterstitialAndTheVideosAreAskedOfTheAdControllerTheSceneNames) {
  start(0, 2);
  ASSERT_TRUE(gc->Ads);
  // With the process-wide controller gone, the calls recorded below can only have gone through the
  // one the scene names.
  game::Adcontrol::instace = nullptr;
  world.ads.clearCalls();
  gc->OnClickRewardPlayerCoins();
  gc->OnClickNextRace();
  // The order follows the presses: the coin reward asks for a rewarded video, the next race for an
  // interstitial.
  EXPECT_EQ(world.ads.calls(), (std::vector<std::string>{"isReady(rewardedVideo)", "isReady(video)"}));

  gc->Ads = nullptr;
  world.ads.clearCalls();
  gc->OnClickRetry();
  EXPECT_TRUE(world.ads.calls().empty()) << "neither named nor woken: no ad controller to ask";
}

// The race session follows the race through the controller: its phase, how the level was
// chosen, and what a reload begins again.
TEST_F(RaceEnd, TheRaceSessionFollowsTheRaceFromTheLobbyToItsEnd) {
  using game::RacePhase;
  // The reference is taken once and read throughout, also after the reload at the end, so it has
  // to be the same session object all along.
  game::RaceSession& session = game::RaceSession::current();
  start(0, 2);
  EXPECT_EQ(session.phase, RacePhase::Countdown) << "a solo search ends at once";
  EXPECT_EQ(session.chosenBy, game::LevelChoice::Stored);
  // Just past the 2 s of the countdown.
  world.runFor(2.1);
  EXPECT_EQ(session.phase, RacePhase::Racing);
  gc->OnClickPauseGame();
  EXPECT_EQ(session.phase, RacePhase::Paused);
  gc->OnClickResumeGame();
  EXPECT_EQ(session.phase, RacePhase::Racing);
  world.device.setKeyHeld(engine::Key::A, true);
  world.run(2);
  EXPECT_TRUE(session.paused()) << "the key pauses too";
  // Let go before resuming, so that no later physics step pauses the race again.
  world.device.setKeyHeld(engine::Key::A, false);
  gc->OnClickResumeGame();
  gc->LevelFail();
  EXPECT_EQ(session.phase, RacePhase::Failed);
  gc->LevelComplete();
  // A failed race can still move on to its results, but from the results a failure doesn't lead
  // back.
  EXPECT_EQ(session.phase, RacePhase::Results) << "the player drove on to the finish";
  gc->LevelFail();
  EXPECT_EQ(session.phase, RacePhase::Results) << "a later opponent leaves the race as it ended";

  // Set by hand so that the zero after the reload shows a new session was begun.
  session.crashes = 2;
  gc->OnClickRewardPlayerCoins();
  // Pending from the request for the video until the reward is paid out.
  EXPECT_TRUE(session.rewardPending);
  gc->OnRewardComplete();
  EXPECT_FALSE(session.rewardPending);
  gc->OnClickHomeButton();
  world.run(2);
  EXPECT_EQ(session.phase, RacePhase::Menu);
  EXPECT_EQ(session.crashes, 0);
  EXPECT_EQ(session.mode, -1);
}

TEST_F(RaceEnd, TheRaceSessionSaysHowTheLevelWasChosen) {
  // 3 stored with the flag off gives the bonus level, so the session first reports a draw and,
  // after the retry, the stored number.
  start(1, 3, false);
  EXPECT_EQ(game::RaceSession::current().chosenBy, game::LevelChoice::BonusDraw);
  EXPECT_TRUE(game::RaceSession::current().bonus());
  gc->OnClickRetry();
  world.run(2);
  EXPECT_EQ(game::RaceSession::current().chosenBy, game::LevelChoice::Stored);
  EXPECT_EQ(game::RaceSession::current().phase, game::RacePhase::Lobby) << "versus: the search takes its time";
}

TEST_F(RaceEnd, RateAndQuitGoToTheDevice) {
  start(0, 2);
  gc->OnClickRateUs();
  // The device of the test world records the request, so the test can count it.
  ASSERT_EQ(world.device.openedUrls().size(), 1u);
  gc->OnClickQuitYes();
  EXPECT_TRUE(world.device.quitRequested());
}

}  // namespace
