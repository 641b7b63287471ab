// What the game scene sounds like, played headless: which clip each game event plays, the
// engine hum following the player's driving and the pause, and the music of the screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/ui_input.h"
#include "game_scene.h"
#include "garage/car_shop_script.h"
#include "garage/shop_car_info.h"
#include "racers/coins.h"
#include "racers/player_script.h"
#include "state/saved_progress.h"

namespace {

using content_test::chooseStoredLevel;
using content_test::holdToFinish;
using content_test::kHold;
using content_test::loadGameScene;
using content_test::racerAt;
using content_test::shown;
using content_test::waitForHud;
using game::GameController;
using testing_support::GameWorld;

// Counts over everything played since the world was made, so a test about one event takes a
// reading before it and compares.
long heard(const GameWorld& w, const std::string& clip) {
  return std::count(w.audio.played().begin(), w.audio.played().end(), clip);
}

// The frame run after the click lets the scene act on it before the caller looks. A failed ASSERT
// leaves only this helper, so a caller that must stop as well wraps it in ASSERT_NO_FATAL_FAILURE.
void click(GameWorld& w, const char* path) {
  ASSERT_TRUE(engine::clickByPath(*w.scene, path)) << path;
  w.run(1);
}

// Brings the game to a running race. The level is stored before the scene loads, then the HUD gets
// up to 6 s to appear and the race another 0.6 s to settle.
void raceLevel(GameWorld& w, int mode, int level) {
  chooseStoredLevel(w, mode, level);
  loadGameScene(w);
  w.run(1);
  ASSERT_TRUE(waitForHud(w, 6.0));
  w.runFor(0.6);
}

// Drives for `seconds`, pressing again after each knock-over, as a player would.
void driveFor(GameWorld& w, const char* racer, double seconds) {
  game::PlayerScript* player = racerAt(w, racer);
  ASSERT_NE(player, nullptr);
  // The result is ignored: unlike driveToFinish, this helper does not mind whether the finish was
  // reached.
  holdToFinish(w, *player, seconds);
}

// Fails the test if the finish is not reached within 90 s, so whatever follows can count on a
// completed level.
void driveToFinish(GameWorld& w, const char* racer) {
  game::PlayerScript* player = racerAt(w, racer);
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(holdToFinish(w, *player, 90.0));
}

// One row of the table. Splitting the way to the event from the event itself lets the test count
// the clip in between.
struct EventCase {
  const char* event;
  const char* clip;
  std::function<void(GameWorld&)> before;  // brings the game to just before the event
  std::function<void(GameWorld&)> happen;  // the event itself
};

class GameSceneEventSound : public ::testing::TestWithParam<EventCase> {};

// The clip may already have played on the way to the event, so its count must rise during
// `happen`; merely having been heard is not enough.
TEST_P(GameSceneEventSound, PlaysItsClip) {
  const EventCase& c = GetParam();
  GameWorld w(5);
  ASSERT_NO_FATAL_FAILURE(c.before(w));
  const long earlier = heard(w, c.clip);
  ASSERT_NO_FATAL_FAILURE(c.happen(w));
  EXPECT_GT(heard(w, c.clip), earlier) << c.event << " did not play \"" << c.clip << "\"";
}

// Loads the scene without choosing a level, which leaves it at the main menu.
void freshMenu(GameWorld& w) {
  loadGameScene(w);
  w.run(1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameSceneEventSound,
    ::testing::Values(
        EventCase{"a button is clicked", "click", freshMenu, [](GameWorld& w) { click(w, "UI/Menu/Garage"); }},
        EventCase{"a countdown step shows", "count", freshMenu, [](GameWorld& w) { click(w, "UI/Menu/Solo"); }},
        EventCase{"the countdown's GO shows", "go",
                  [](GameWorld& w) {
                    freshMenu(w);
                    // Starts the countdown here, outside the measured part, so that only the 1.7 s
                    // that follow can supply the GO clip.
                    click(w, "UI/Menu/Solo");
                  },
                  [](GameWorld& w) { w.runFor(1.7); }},
        EventCase{"an opponent joins the lobby", "join",
                  [](GameWorld& w) {
                    freshMenu(w);
                    click(w, "UI/Menu/Versus");
                  },
                  [](GameWorld& w) { w.runFor(1.3); }},
        EventCase{"a coin is picked up", "coin", [](GameWorld& w) { raceLevel(w, 0, 0); },
                  [](GameWorld& w) {
                    driveToFinish(w, "Levels/L00/Player");
                    // Shows that the drive really gathered coins, so a missing clip cannot be
                    // blamed on a road without any.
                    EXPECT_GT(game::CoinScript::TotalCoinsGathered, 0);
                  }},
        EventCase{"the player wins", "win", [](GameWorld& w) { raceLevel(w, 0, 0); },
                  [](GameWorld& w) { driveToFinish(w, "Levels/L00/Player"); }},
        EventCase{"the player is knocked over", "crash", [](GameWorld& w) { raceLevel(w, 0, 3); },
                  [](GameWorld& w) {
                    // Calls the hit handler directly, so the case does not depend on steering the
                    // car into an obstacle.
                    racerAt(w, "Levels/L03/Player")->OnPlayerGetHit();
                    w.run(1);
                  }},
        EventCase{"a hammer slams near the player", "hammer", [](GameWorld& w) { raceLevel(w, 0, 2); },
                  [](GameWorld& w) { driveFor(w, "Levels/L02/Player", 12.0); }},
        EventCase{"a cannon fires near the player", "cannon", [](GameWorld& w) { raceLevel(w, 0, 3); },
                  [](GameWorld& w) { w.runFor(4.0); }},
        EventCase{"an opponent beats the player", "lose", [](GameWorld& w) { raceLevel(w, 1, 0); },
                  [](GameWorld& w) {
                    // Nobody presses the control, so the opponent gets to the finish first. The
                    // wait looks for the fail screen every 0.5 s and gives up after 90 s; the clip
                    // count then decides the test.
                    for (double waited = 0; waited < 90 && !shown(w, "UI/FailGate/Fail"); waited += 0.5) w.runFor(0.5);
                  }},
        EventCase{"a car is bought", "purchase",
                  [](GameWorld& w) {
                    freshMenu(w);
                    click(w, "UI/Menu/Garage");
                    w.run(1);
                  },
                  [](GameWorld& w) {
                    auto* shop = w.scene->findPath("UI/Shop")->get<game::CarShopScript>();
                    // The purchase below uses the entry at index 1, so at least two must exist
                    // before it is read.
                    ASSERT_GE(shop->SCI.size(), 2u);
                    // Buying takes two clicks: the car's own button, then Yes in the confirmation
                    // dialog.
                    shop->SCI[1]->Button_Buy->get<engine::Button>()->click();
                    w.scene->findPath("UI/Shop/Dialog/Confirm/Yes")->get<engine::Button>()->click();
                    w.run(1);
                  }},
        EventCase{"a watched video pays its coins", "reward",
                  [](GameWorld& w) {
                    freshMenu(w);
                    click(w, "UI/Menu/Garage");  // the garage seeds the first-run balance
                    w.run(1);
                  },
                  [](GameWorld& w) {
                    // The reward type is set first because OnRewardComplete takes no argument to
                    // tell it. Calling it directly means no ad has to run.
                    GameController::RewardType = 0;
                    w.controller()->OnRewardComplete();
                    w.run(1);
                  }}),
    [](const ::testing::TestParamInfo<EventCase>& p) {
      // The clip names the test case, so "coin" becomes "Coin". GoogleTest needs these names
      // unique and alphanumeric, so two rows cannot share a clip, and an empty clip would leave no
      // first letter to raise.
      std::string name = p.param.clip;
      name[0] = static_cast<char>(std::toupper(name[0]));
      return name;
    });

// Coins also arrive without a reward or a purchase. Both counts cover the whole run from the
// scene's loading to the finish, so neither clip may play even once.
TEST(GameSceneSound, TheFirstRunBalanceAndCoinPickupsAreNoReward) {
  GameWorld w(5);
  raceLevel(w, 0, 0);
  driveToFinish(w, "Levels/L00/Player");
  ASSERT_GT(game::CoinScript::TotalCoinsGathered, 0);
  EXPECT_EQ(heard(w, "reward"), 0);
  EXPECT_EQ(heard(w, "purchase"), 0);
}

// The loudest hammer slam heard from play index `from` on; 0 when none.
float loudestHammer(const GameWorld& w, std::size_t from) {
  float loudest = 0.0f;
  // The played clips and their volumes are parallel lists: the same index belongs to the same
  // sound.
  for (std::size_t i = from; i < w.audio.played().size(); ++i)
    if (w.audio.played()[i] == "hammer") loudest = std::max(loudest, w.audio.volumes()[i]);
  return loudest;
}

TEST(GameSceneSound, AHammerSlamsLouderAsThePlayerComesNearIt) {
  GameWorld w(5);
  raceLevel(w, 0, 2);
  // Standing at the start while the hammers up the road slam once each: the first stands 6
  // units ahead, so it is already fairly loud there.
  w.runFor(3.5);
  const float fromTheStart = loudestHammer(w, 0);
  // Marks where the history ends before the drive, so the second search hears only the slams made
  // after the car set off.
  const std::size_t passing = w.audio.played().size();
  driveFor(w, "Levels/L02/Player", 12.0);
  // The margin of 0.1 asks for a clear rise in volume rather than a rounding difference.
  EXPECT_GT(loudestHammer(w, passing), fromTheStart + 0.1f) << "heard from the start at " << fromTheStart;
}

TEST(GameSceneSound, TheEngineHumsWhileThePlayerDrivesIdlesWhileItStandsAndStopsForPauseAndKnockOver) {
  GameWorld w(5);
  raceLevel(w, 0, 3);
  game::PlayerScript* player = racerAt(w, "Levels/L03/Player");
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(w.audio.looping("engine")) << "standing at the start";
  EXPECT_TRUE(w.audio.looping("idle")) << "a quiet idle hum while the car stands ready";

  engine::pressByPath(*w.scene, kHold);
  w.run(2);
  ASSERT_TRUE(w.audio.looping("engine"));
  EXPECT_FALSE(w.audio.looping("idle")) << "driving: the engine's own hum only";
  // loops() holds the current pitch of each looping clip. at() throws for a clip that is not
  // looping, which is why the ASSERT above comes first.
  const float movingOff = w.audio.loops().at("engine");
  w.runFor(1.0);
  EXPECT_GT(w.audio.loops().at("engine"), movingOff + 0.2f) << "the pitch rises as the car gets up to speed";

  engine::releaseByPath(*w.scene, kHold);
  w.run(1);
  EXPECT_FALSE(w.audio.looping("engine")) << "let go: the car stands";
  EXPECT_TRUE(w.audio.looping("idle"));

  // The control stays pressed from here to the end, so the pause and the knock-over below must
  // silence the engine by themselves.
  engine::pressByPath(*w.scene, kHold);
  w.run(2);
  ASSERT_TRUE(w.audio.looping("engine"));
  click(w, "UI/HUD/Pause");
  EXPECT_FALSE(w.audio.looping("engine")) << "paused";
  EXPECT_FALSE(w.audio.looping("idle")) << "paused";
  EXPECT_EQ(w.audio.musicHeard(), "") << "the race music holds while paused";
  click(w, "UI/Pause/Resume");
  w.run(1);
  EXPECT_TRUE(w.audio.looping("engine")) << "resumed with the control still held";
  EXPECT_EQ(w.audio.musicHeard(), "race");

  // Still holding the control: a knocked-over car has neither the driving hum nor the idle one.
  player->OnPlayerGetHit();
  w.run(1);
  EXPECT_FALSE(w.audio.looping("engine")) << "knocked over";
  EXPECT_FALSE(w.audio.looping("idle")) << "knocked over";
}

TEST(GameSceneSound, TheMenusPlayTheMenuMusicAndARaceItsOwn) {
  GameWorld w(5);
  loadGameScene(w);
  w.run(1);
  EXPECT_EQ(w.audio.musicHeard(), "menu");
  click(w, "UI/Menu/Garage");
  EXPECT_EQ(w.audio.musicHeard(), "menu");
  // The name of the music alone would not reveal a restart of the same track; the count of starts
  // does.
  EXPECT_EQ(w.audio.musicStarts(), 1) << "the garage keeps the menu's music going";
  w.device.pressBack();
  w.run(2);
  // The Solo button is clicked by its path in the menu, so the way back from the garage must have
  // worked first.
  ASSERT_TRUE(shown(w, "UI/Menu"));
  click(w, "UI/Menu/Solo");
  EXPECT_EQ(w.audio.musicHeard(), "race");
}

}  // namespace
