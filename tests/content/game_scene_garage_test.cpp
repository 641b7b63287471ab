// The garage as the game scene wires it: opened from the start menu, a car bought through the
// confirmation dialog, the back key home, and the bought car on the track in the next race.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game_scene.h"
#include "garage/car_shop_script.h"
#include "garage/shop_car_info.h"
#include "racers/car_player_script.h"
#include "state/saved_progress.h"

namespace {

using content_test::loadGameScene;
using content_test::shown;
using testing_support::GameWorld;

void press(engine::Entity* button) {
  // This returns from press() only; the calling test carries on after the failure.
  ASSERT_NE(button, nullptr);
  // Clicks the component directly, without a pointer position or a frame, so its effects can be
  // checked on the next line. The entity must carry a Button.
  button->get<engine::Button>()->click();
}

TEST(GameSceneGarage, ABoughtCarIsSelectedAndDrivenInTheNextRace) {
  GameWorld w(2);
  loadGameScene(w);
  w.run(1);
  ASSERT_TRUE(engine::clickByPath(*w.scene, "UI/Menu/Garage"));
  w.run(2);
  ASSERT_TRUE(shown(w, "UI/Shop"));
  EXPECT_FALSE(shown(w, "UI/Menu"));
  auto* shop = w.scene->findPath("UI/Shop")->get<game::CarShopScript>();
  ASSERT_EQ(shop->SCI.size(), 4u);
  EXPECT_EQ(w.scene->findPath("UI/Shop/Coins")->get<engine::Text>()->text(), "$1000") << "a fresh garage's coins";
  EXPECT_TRUE(shop->SCI[0]->Button_Selected->activeSelf());
  EXPECT_TRUE(shop->SCI[1]->Button_Buy->activeSelf());
  EXPECT_EQ(shop->SCI[1]->CarPrice->text(), "$ 500");

  // Buy only brings up the question; the coins and the selection are checked after Yes.
  press(shop->SCI[1]->Button_Buy.get());
  EXPECT_TRUE(shown(w, "UI/Shop/Dialog/Confirm"));
  press(w.scene->findPath("UI/Shop/Dialog/Confirm/Yes"));
  EXPECT_FALSE(shown(w, "UI/Shop/Dialog")) << "the answer closes the dialog";
  // 1000 coins less the price of 500 leaves 500. The fallbacks 0 and -1 differ from the expected
  // values, so a setting that was never saved fails.
  EXPECT_EQ(w.prefs.getInt(game::progress::kCoins, 0), 500);
  EXPECT_EQ(w.prefs.getInt(game::progress::kCurrentSelectedCar, -1), 1);
  // Buying also selects: car 1 goes from Buy to Selected, and car 0, now merely owned, from
  // Selected to Select.
  EXPECT_TRUE(shop->SCI[1]->Button_Selected->activeSelf());
  EXPECT_TRUE(shop->SCI[0]->Button_Select->activeSelf());

  w.device.pressBack();
  // Unlike the direct clicks above, the back key is given a frame to take effect.
  w.run(1);
  EXPECT_FALSE(shown(w, "UI/Shop")) << "the back key leaves the garage";
  ASSERT_TRUE(shown(w, "UI/Menu"));

  ASSERT_TRUE(engine::clickByPath(*w.scene, "UI/Menu/Solo"));
  w.run(2);
  engine::Entity* box = w.scene->findPath("Levels/L00/Player/Box");
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->findChild("CarComet"), nullptr) << "the player drives the car just bought";
}

TEST(GameSceneGarage, TheBackKeyAsksBeforeQuittingFromTheStartMenu) {
  GameWorld w(2);
  loadGameScene(w);
  w.run(1);
  w.device.pressBack();
  w.run(1);
  ASSERT_TRUE(shown(w, "UI/Menu/QuitConfirm"));
  // Checked before Yes is clicked, since a back key that quit at once would still satisfy the last
  // check.
  EXPECT_FALSE(w.device.quitRequested());
  ASSERT_TRUE(engine::clickByPath(*w.scene, "UI/Menu/QuitConfirm/Yes"));
  w.run(1);
  EXPECT_TRUE(w.device.quitRequested());
}

}  // namespace
