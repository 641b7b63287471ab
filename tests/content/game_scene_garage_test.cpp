// The garage as the game scene wires it: opened from the start menu, a car bought through the
// confirmation dialog, the back key home, and the bought car on the track in the next race.
#include <gtest/gtest.h>

#include <functional>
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

// Clicks through the Button component itself, for buttons the test already holds as entities. The
// entity must carry a Button. A null entity fails here, but ASSERT_NE only leaves this helper and
// the calling test runs on.
void press(engine::Entity* button) {
  ASSERT_NE(button, nullptr);
  button->get<engine::Button>()->click();
}

// Takes one car through the whole chain: garage screen, purchase dialog, saved progress, then the
// model placed on the track. Each stage rests on the state the previous one left, so the order of
// the steps matters.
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
  EXPECT_EQ(w.scene->findPath("UI/Shop/Coins")->get<engine::Text>()->text(), "$5000") << "a fresh garage's coins";
  EXPECT_TRUE(shop->SCI[0]->Button_Selected->activeSelf());
  EXPECT_TRUE(shop->SCI[1]->Button_Buy->activeSelf());
  EXPECT_EQ(shop->SCI[1]->CarPrice->text(), "$ 500");

  press(shop->SCI[1]->Button_Buy.get());
  // No frame runs between the click and this check, so the dialog has to open inside the click
  // handler; the answer below is held to the same.
  EXPECT_TRUE(shown(w, "UI/Shop/Dialog/Confirm"));
  press(w.scene->findPath("UI/Shop/Dialog/Confirm/Yes"));
  EXPECT_FALSE(shown(w, "UI/Shop/Dialog")) << "the answer closes the dialog";
  // 5000 coins less the price of 500 leaves 4500. Buying also selects, so the saved car index
  // moves from 0 to 1 without a separate Select.
  EXPECT_EQ(w.prefs.getInt(game::progress::kCoins, 0), 4500);
  EXPECT_EQ(w.prefs.getInt(game::progress::kCurrentSelectedCar, -1), 1);
  EXPECT_TRUE(shop->SCI[1]->Button_Selected->activeSelf());
  EXPECT_TRUE(shop->SCI[0]->Button_Select->activeSelf());

  w.device.pressBack();
  w.run(1);
  EXPECT_FALSE(shown(w, "UI/Shop")) << "the back key leaves the garage";
  ASSERT_TRUE(shown(w, "UI/Menu"));

  ASSERT_TRUE(engine::clickByPath(*w.scene, "UI/Menu/Solo"));
  w.run(2);
  engine::Entity* box = w.scene->findPath("Levels/L00/Player/Box");
  ASSERT_NE(box, nullptr);
  // The race builds its car from the saved selection: index 1 is the Comet, whose model entity is
  // named CarComet.
  EXPECT_NE(box->findChild("CarComet"), nullptr) << "the player drives the car just bought";
}

TEST(GameSceneGarage, TheBackKeyAsksBeforeQuittingFromTheStartMenu) {
  GameWorld w(2);
  loadGameScene(w);
  w.run(1);
  w.device.pressBack();
  w.run(1);
  ASSERT_TRUE(shown(w, "UI/Menu/QuitConfirm"));
  EXPECT_FALSE(w.device.quitRequested());
  ASSERT_TRUE(engine::clickByPath(*w.scene, "UI/Menu/QuitConfirm/Yes"));
  w.run(1);
  EXPECT_TRUE(w.device.quitRequested());
}

// A missing entity or label gives a text naming the path, so a failed comparison tells which one
// was absent instead of crashing.
std::string labelAt(const GameWorld& w, const char* path) {
  const engine::Entity* e = w.scene->findPath(path);
  const auto* label = e ? e->get<engine::TextLabel>() : nullptr;
  return label ? label->text() : "(no label at " + std::string(path) + ")";
}

// Runs two frames after the click, so callers can check the resulting screen at once.
void click(GameWorld& w, const char* path) {
  ASSERT_TRUE(engine::clickByPath(*w.scene, path)) << path;
  w.run(2);
}

struct FirstScreen {
  const char* name;
  std::function<void(GameWorld&)> visit;
};

// Each round needs a fresh GameWorld and resetGameState(), because the controller's static state
// outlives a world and would carry one round's choices into the next.
TEST(GameSceneGarage, AFreshInstallHasTheSameFirstRunValuesWhicheverScreenComesFirst) {
  const FirstScreen firsts[] = {
      {"the start menu", [](GameWorld& w) { w.run(2); }},
      {"the garage", [](GameWorld& w) { click(w, "UI/Menu/Garage"); }},
      {"a solo race", [](GameWorld& w) { click(w, "UI/Menu/Solo"); }},
      {"a versus race", [](GameWorld& w) { click(w, "UI/Menu/Versus"); }},
  };
  for (const FirstScreen& first : firsts) {
    SCOPED_TRACE(first.name);
    game::GameController::resetGameState();
    GameWorld w(4);
    loadGameScene(w);
    w.run(1);
    EXPECT_EQ(labelAt(w, "UI/Menu/Coins"), "$5000") << "the start menu shows the balance";
    first.visit(w);
    // The default of -1 tells a value never saved from a saved one; with a default of 0 the car
    // check below would pass on an empty store.
    EXPECT_EQ(w.prefs.getInt(game::progress::kCoins, -1), 5000);
    EXPECT_EQ(w.prefs.getInt(game::progress::kCurrentSelectedCar, -1), 0);
    EXPECT_EQ(w.prefs.getInt(game::progress::kFirstTime, -1), 1);
    // The start menu has already run before the visit, so a second screen repeating the first-run
    // work would show up as a second log line.
    EXPECT_EQ(w.log.count("FirstTime"), 1);
  }
}

TEST(GameSceneGarage, EveryCardHasItsOwnNameItsPriceOnlyWhileLockedAndTheDialogAsksThePrice) {
  GameWorld w(2);
  loadGameScene(w);
  w.run(1);
  click(w, "UI/Menu/Garage");
  auto* shop = w.scene->findPath("UI/Shop")->get<game::CarShopScript>();
  ASSERT_EQ(shop->SCI.size(), 4u);
  const char* cards[] = {"Blaze", "Comet", "Dart", "Ember"};
  // Pins the order of SCI to the card names: index 1 is the Comet both here and in the path
  // clicked below.
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(shop->SCI[static_cast<std::size_t>(k)]->entity().path(), std::string("UI/Shop/List/Content/") + cards[k]);
  EXPECT_FALSE(shop->SCI[0]->CarPrice->entity().activeInHierarchy()) << "the car owned from the start shows no price";
  EXPECT_TRUE(shop->SCI[1]->CarPrice->entity().activeInHierarchy());

  // A script reaches the second card by its name.
  click(w, "UI/Shop/List/Content/Comet/Buy");
  ASSERT_TRUE(shown(w, "UI/Shop/Dialog/Confirm"));
  EXPECT_EQ(labelAt(w, "UI/Shop/Dialog/Confirm/Question"), "Buy the Comet for $ 500?");
  click(w, "UI/Shop/Dialog/Confirm/Yes");
  EXPECT_FALSE(shop->SCI[1]->CarPrice->entity().activeInHierarchy()) << "a bought car shows no price";
  EXPECT_FALSE(shop->SCI[0]->CarPrice->entity().activeInHierarchy());
  // Buying the Comet selected it, so the Blaze, owned but no longer driven, offers Select again.
  click(w, "UI/Shop/List/Content/Blaze/Select");
  EXPECT_EQ(labelAt(w, "UI/Shop/Dialog/Confirm/Question"), "Drive the Blaze?") << "an owned car costs nothing";
}

// The car shown on a stand, and how far its roof faces the viewer (the canvas is seen along +z,
// so a top turned towards the viewer points to -z).
float roofTowardsViewer(const engine::Entity& car) { return -(car.rotation() * engine::Vec3(0, 1, 0)).z; }

// Samples every half second from 0 to 8.0 s, 17 times. The measure is the cosine of the angle
// between roof and viewer, so above 0.2 means the roof stays within about 78 degrees of facing
// them. An empty list is refused, since it would pass without checking anything.
void expectRoofsShowForAWholeTurn(GameWorld& w, const std::vector<const engine::Entity*>& cars) {
  ASSERT_FALSE(cars.empty());
  for (double t = 0; t < 8.5; t += 0.5) {
    for (const engine::Entity* car : cars)
      EXPECT_GT(roofTowardsViewer(*car), 0.2f) << car->path() << " shows its underside at " << t << " s";
    w.runFor(0.5);
  }
}

TEST(GameSceneGarage, CarsOnTheirStandsNeverTurnTheirUndersidesToTheViewer) {
  GameWorld w(2);
  loadGameScene(w);
  w.run(1);
  click(w, "UI/Menu/Garage");
  std::vector<const engine::Entity*> exhibits;
  // The model is the first child of the stand's Car entity, and that child is what gets measured.
  for (const auto& card : w.scene->findPath("UI/Shop/List/Content")->children())
    exhibits.push_back(card->findPath("Stand/Car")->child(0));
  expectRoofsShowForAWholeTurn(w, exhibits);

  click(w, "UI/Shop/Back");
  click(w, "UI/Menu/Versus");
  // Waits for the third seat, at most 10 s, before the cars are collected.
  for (double t = 0; t < 10 && !shown(w, "UI/Lobby/Three/P3/Stand/Car"); t += 0.1) w.runFor(0.1);
  std::vector<const engine::Entity*> seats;
  for (const char* seat : {"UI/Lobby/Three/P1/Stand/Car", "UI/Lobby/Three/P2/Stand/Car", "UI/Lobby/Three/P3/Stand/Car"})
    if (const engine::Entity* stand = w.scene->findPath(seat); stand && stand->childCount() > 0)
      seats.push_back(stand->child(0));
  // The loop above skips a seat that is missing or empty, so this count is what reports it.
  EXPECT_EQ(seats.size(), 3u);
  // The lobby ends after about two seconds; its cars are looked at while they are up.
  for (double t = 0; t < 2.0 && shown(w, "UI/Lobby"); t += 0.25) {
    for (const engine::Entity* car : seats) EXPECT_GT(roofTowardsViewer(*car), 0.2f) << car->path();
    w.runFor(0.25);
  }
}

// Plays a real solo race first, so that the results screen is reached the way a player reaches it.
TEST(GameSceneGarage, TheResultsBalanceCountsUpWhenAWatchedVideoPays) {
  GameWorld w(6);
  content_test::chooseStoredLevel(w, 0, 0);
  loadGameScene(w);
  ASSERT_TRUE(content_test::waitForHud(w, 5.0));
  game::PlayerScript* player = content_test::racerAt(w, "Levels/L00/Player");
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(content_test::holdToFinish(w, *player, 40.0));
  w.runFor(2.0);
  ASSERT_TRUE(shown(w, "UI/Results"));
  // Read only after the finish, so coins the race itself added are already in the starting
  // balance.
  const int before = w.prefs.getInt(game::progress::kCoins, 0);
  EXPECT_EQ(labelAt(w, "UI/Results/Balance"), "$" + std::to_string(before));

  // The reward kind is static state, set before the completion call; kind 0 pays the 900 expected
  // below.
  game::GameController::RewardType = 0;
  w.controller()->OnRewardComplete();
  w.runFor(0.4);
  const std::string counting = labelAt(w, "UI/Results/Balance");
  // Drops the leading dollar sign, so "$5450" reads as 5450. A label without a number makes stoi
  // throw, which fails the test.
  const int midway = std::stoi(counting.substr(1));
  // At 0.4 s the figure must lie strictly between the old and new balance; by 1.4 s it must have
  // landed exactly on the sum.
  EXPECT_GT(midway, before) << "the balance shows the reward coming in";
  EXPECT_LT(midway, before + 900) << "counting up, not jumping";
  w.runFor(1.0);
  EXPECT_EQ(labelAt(w, "UI/Results/Balance"), "$" + std::to_string(before + 900));
}

}  // namespace
