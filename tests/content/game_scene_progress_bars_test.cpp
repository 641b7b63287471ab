// Against opponents the race screen's three progress bars each say whose they are, the
// player's on top, and no two racers drive the same car while another one is free, so that no
// two bars read alike.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game_scene.h"
#include "state/game_state.h"
#include "state/saved_progress.h"

namespace {

using content_test::chooseStoredLevel;
using content_test::loadGameScene;
using content_test::racerAt;
using content_test::waitForHud;
using testing_support::GameWorld;

std::string labelOf(const engine::Slider& bar) {
  const engine::Entity* name = bar.entity().findChild("Name");
  const engine::Text* text = name ? name->get<engine::Text>() : nullptr;
  return text ? text->text() : "";
}

TEST(GameSceneProgressBars, EachBarNamesItsRacerAndThePlayersComesFirst) {
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    GameWorld w(seed);
    chooseStoredLevel(w, 1, 4);
    loadGameScene(w);
    w.run(1);
    ASSERT_TRUE(waitForHud(w, 8.0));
    w.run(2);
    const char* racers[] = {"Player", "AI/Op1", "AI/Op2"};
    float playerBarHeight = 0.0f;
    std::set<std::string> labels;
    for (const char* path : racers) {
      SCOPED_TRACE(path);
      game::PlayerScript* racer = racerAt(w, std::string("Levels/L04/") + path);
      ASSERT_NE(racer, nullptr);
      engine::Slider* bar = racer->AssignedSlider.get();
      ASSERT_NE(bar, nullptr);
      EXPECT_TRUE(bar->entity().activeInHierarchy());
      const std::string expected = racer->MainPlayer ? "You" : racer->Name;
      EXPECT_FALSE(expected.empty());
      EXPECT_EQ(labelOf(*bar), expected);
      labels.insert(labelOf(*bar));
      if (racer->MainPlayer) playerBarHeight = bar->entity().localPosition().y;
      else EXPECT_LT(bar->entity().localPosition().y, playerBarHeight) << "the player's bar is the first, on top";
    }
    EXPECT_EQ(labels.size(), 3u) << "no two bars read alike";
  }
}

TEST(GameSceneProgressBars, NoTwoRacersDriveTheSameCarWhileAnotherIsFree) {
  // The lobby draws from the catalogue's first three cars; the fourth is never drawn.
  for (int mine = 0; mine < 3; ++mine) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE("car " + std::to_string(mine) + ", seed " + std::to_string(seed));
      GameWorld w(seed);
      chooseStoredLevel(w, 1, 4);
      w.prefs.setInt(game::progress::kCurrentSelectedCar, mine);
      loadGameScene(w);
      w.run(1);
      ASSERT_TRUE(waitForHud(w, 8.0));
      EXPECT_NE(game::GameState::P2Skin, mine);
      EXPECT_NE(game::GameState::P3Skin, mine);
      EXPECT_NE(game::GameState::P2Skin, game::GameState::P3Skin);
    }
  }
}

}  // namespace
