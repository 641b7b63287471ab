// The bot on the game's own scene: from the start menu through a race with a swinging bar on its lane
// to the results screen and the next race, through the widgets a player touches.
#include "app/autoplay/autoplayer.h"

#include <gtest/gtest.h>

#include "content/game_scene.h"
#include "engine/ui/hold_area.h"
#include "racers/path_follower.h"

namespace {

using app::Autoplayer;
using content_test::loadGameScene;
using content_test::racerAt;
using content_test::shown;
using testing_support::GameWorld;

// Level 5: a swinging bar on the player's lane at 6, the checkpoint before it at 1.
constexpr float kBar = 6.0f;

TEST(Autoplayer, WaitsInFrontOfTheBarItSeesAndDrivesThroughToTheNextRace) {
  GameWorld w(5);
  content_test::chooseStoredLevel(w, 0, 5);
  game::GameState::StartMenu = true;
  game::GameState::GameMode = -1;  // the bot picks solo on the start menu itself
  loadGameScene(w);
  Autoplayer bot(false, Autoplayer::AfterRace::NextRaceOrRetry);
  bool waitedBeforeTheBar = false;
  bool drove = false;
  for (int frame = 0; frame < 60 * 60 && bot.races().empty(); ++frame) {
    bot.step(*w.scene);
    w.run(1);
    game::PlayerScript* player = racerAt(w, "Levels/L05/Player");
    if (!player || !shown(w, content_test::kHold)) continue;
    const float d = player->PF->distanceTravelled;
    drove = drove || player->PF->speed > 0.0f;
    if (player->CanMove && player->PF->speed == 0.0f && d > 1.0f && d < kBar) waitedBeforeTheBar = true;
  }
  ASSERT_EQ(bot.races().size(), 1u) << "the bot never reached the results screen";
  const app::RaceRecord& race = bot.races().front();
  EXPECT_TRUE(race.won);
  EXPECT_EQ(race.level, 5);
  EXPECT_FALSE(race.bonus);
  EXPECT_EQ(race.hits, 0) << "it waited for the bar to swing by";
  EXPECT_EQ(w.log.count("OnPlayerGetHit"), 0);
  EXPECT_TRUE(drove);
  EXPECT_TRUE(waitedBeforeTheBar) << "it drove straight through";
  EXPECT_GT(race.seconds, 30.0 / 1.8) << "a race with a wait takes longer than the track at full speed";

  // On the results screen it takes the next race, as a player clicks the button.
  for (int frame = 0; frame < 5 * 60 && w.scene->loadCount() == 1; ++frame) {
    bot.step(*w.scene);
    w.run(1);
  }
  EXPECT_EQ(w.scene->loadCount(), 2u) << "the next race reloads the scene";
  EXPECT_EQ(w.prefs.getInt(game::progress::kLevelsCompleted, -1), 6);
}

}  // namespace
