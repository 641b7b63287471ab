// The lobby's search bar, the opponents it "finds" and the countdown to the race.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "flow/level_script.h"
#include "garage/characters.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"
#include "results/level_complete_ui_script.h"
#include "state/saved_progress.h"
#include "support/game_world.h"

namespace {

using game::GameController;
using testing_support::GameWorld;

// Times in game seconds after the level start. A value still at -1 means the step never happened
// during the run, which the two-racer test relies on.
struct Moments {
  double firstJoin = -1, secondJoin = -1, barFull = -1, searchComplete = -1, raceStart = -1;
};

// Runs a lobby from the level start and notes when each of its steps happened, in game seconds
// after the level start.
Moments runLobby(GameWorld& w, float dt, double seconds) {
  Moments m;
  // The first frame starts the level, so the clock is read after it.
  w.run(1, dt);
  const double start = w.scene->time().gameTime;
  GameController* gc = w.controller();
  auto* bar = gc->SearchBar.get();
  engine::Entity* c0 = gc->CountDownParent->child(0);
  // The pointers are taken once and kept for the whole loop, which holds only as long as nothing
  // reloads the scene. The opponent is looked up in level L0.
  auto* opponent = w.scene->findPath("Levels/L0/AI/Op1")->get<game::PlayerScript>();
  while (w.scene->time().gameTime - start < seconds) {
    w.run(1, dt);
    const double t = w.scene->time().gameTime - start;
    // The test for a negative value keeps the first sighting and ignores later frames.
    // PlayersEnabled counts the player too, so 2 means one opponent has joined.
    if (m.firstJoin < 0 && gc->PlayersEnabled == 2) m.firstJoin = t;
    if (m.secondJoin < 0 && gc->PlayersEnabled == 3) m.secondJoin = t;
    if (m.barFull < 0 && bar->fillAmount() == 1.0f) m.barFull = t;
    if (m.searchComplete < 0 && c0->activeSelf()) m.searchComplete = t;
    // An opponent shows the start of the race, because the player's car waits for the control to
    // be held.
    if (m.raceStart < 0 && opponent->PF->speed > 0.0f) m.raceStart = t;
  }
  return m;
}

// Despite its name this only prepares the world: the caller runs the first frame, which starts the
// level. It returns the world it was given so that the call can be nested inside runLobby.
GameWorld& startedIn(GameWorld& w, int mode, int multiPlayerMode) {
  w.prefs.setInt(game::progress::kFirstTime, 1);
  GameController::GameMode = mode;
  w.load("race_level.json");
  // Set after loading, which creates the controller, and before the first frame, which reads it.
  w.controller()->MultiPlayerMode = multiPlayerMode;
  return w;
}

TEST(Lobby, TimelineAtNominalWaits) {
  GameWorld w;
  Moments m = runLobby(startedIn(w, 1, 3), 0.025f, 5.0);
  // At 0.025 s a frame, 0.8 s is 32 frames and 1.6 s is 64, so the joins fall exactly on frames
  // and the tolerance can be tiny.
  EXPECT_NEAR(m.firstJoin, 0.8, 1e-6);
  EXPECT_NEAR(m.secondJoin, 1.6, 1e-6);
  // The bar reads exactly 1 after the 81st addition; the step that finds it so comes after 81 waits.
  EXPECT_NEAR(m.barFull, 2.0, 1e-6);
  EXPECT_NEAR(m.searchComplete, 2.475, 1e-6);
  // The countdown adds 2 s to the 2.475 s of the search.
  EXPECT_NEAR(m.raceStart, 4.475, 1e-6);
  EXPECT_EQ(w.controller()->LCUIS->Names.size(), 2u);
}

TEST(Lobby, TimelineAtSixtyFramesASecond) {
  GameWorld w;
  Moments m = runLobby(startedIn(w, 1, 3), 1.0f / 60.0f, 6.0);
  // A wait of 0.025 s can end only on a frame. At 1/60 s that takes two frames, 0.0333 s, so 32
  // waits last 1.07 s instead of 0.8 s.
  EXPECT_NEAR(m.firstJoin, 1.07, 0.01);
  EXPECT_NEAR(m.secondJoin, 2.13, 0.01);
  // The 81 waits now take 2.7 s; the 0.45 s that follows them in the nominal timeline brings the
  // end of the search to 3.15 s.
  EXPECT_NEAR(m.searchComplete, 3.15, 0.02);
  // The countdown isn't stretched in the same way and still lasts 2 s.
  EXPECT_NEAR(m.raceStart - m.searchComplete, 2.0, 0.02);
}

TEST(Lobby, SoloAndBonusLevelsCompleteTheSearchInsideTheLevelStart) {
  for (bool bonus : {false, true}) {
    SCOPED_TRACE(bonus ? "bonus" : "solo");
    GameWorld w;
    w.prefs.setInt(game::progress::kFirstTime, 1);
    w.prefs.setInt(game::progress::kLevelsCompletedMulti, 3);
    GameController::GameMode = bonus ? 1 : 0;
    // A false flag with 3 stored gives the bonus level. The solo run uses the other mode, whose
    // stored number isn't set.
    GameController::BonusLevelStatic = !bonus;
    w.load("race_level.json");
    w.run(1);
    GameController* gc = w.controller();
    EXPECT_EQ(gc->BonusLevel, bonus);
    EXPECT_TRUE(gc->CountDownParent->child(0)->activeSelf()) << "the countdown shows its first step";
    EXPECT_EQ(gc->SearchBar->fillAmount(), 0.0f);
    EXPECT_TRUE(gc->LCUIS->Names.empty());
    // The search isn't merely quick: after the first frame no routine is left running, the bar was
    // never filled and no opponent was named.
    EXPECT_FALSE(gc->isRoutineRunning("ShowSearchBar"));
    EXPECT_EQ(w.scene->findPath("UI/Lobby/PlayerCar")->childCount(), 1u) << "the player's car is shown";
  }
}

TEST(Lobby, TwoRacerLobbyFillsTheBarWithoutAnyoneJoining) {
  GameWorld w;
  // A marker value: an opponent draw would be free to replace it, so finding it unchanged below
  // shows that no draw was made.
  GameController::P2Skin = 1;
  Moments m = runLobby(startedIn(w, 1, 2), 0.025f, 3.0);
  // Still at the -1 it began with, so PlayersEnabled never reached 2 in the 3 seconds.
  EXPECT_LT(m.firstJoin, 0);
  EXPECT_NEAR(m.searchComplete, 2.475, 1e-6);
  EXPECT_TRUE(w.controller()->LCUIS->Names.empty());
  EXPECT_EQ(GameController::P2Skin, 1) << "no draw in the two-racer lobby";
}

// The last entry is never drawn; nor is the player's own car while another one is left.
TEST(Lobby, OpponentDrawsNeverPickTheLastCatalogueEntryNorThePlayersCar) {
  const struct {
    int playersCar;
    // With four cars the draw covers 0 to 2. A player in car 3 takes nothing away from that, while
    // a player in car 0 leaves 1 and 2.
    bool drawn[4];
  } cases[] = {{3, {true, true, true, false}}, {0, {false, true, true, false}}, {2, {true, true, false, false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("the player drives car " + std::to_string(c.playersCar));
    GameWorld w;
    GameController::GameMode = 1;
    w.prefs.setInt(game::progress::kCurrentSelectedCar, c.playersCar);
    w.load("flow_levels.json");  // four cars
    w.controller()->MultiPlayerMode = 3;
    w.run(1);
    GameController* gc = w.controller();
    bool seen[4] = {false, false, false, false};
    for (int i = 0; i < 300; ++i) {
      // Putting the count back to 1 makes each call the first opponent's join, whose draw goes to
      // P3Skin; otherwise the panel would be full after two calls.
      gc->PlayersEnabled = 1;
      gc->ShowPlayer();
      // Both bounds are asserted before the number is used as an index into seen.
      ASSERT_GE(GameController::P3Skin, 0);
      ASSERT_LT(GameController::P3Skin, 4);
      seen[GameController::P3Skin] = true;
    }
    for (int car = 0; car < 4; ++car) EXPECT_EQ(seen[car], c.drawn[car]) << "car " << car;
  }
}

// The second opponent to join keeps clear of the first one's car as well as the player's while
// another car is left; with too few, it still keeps clear of the player's car first.
TEST(Lobby, TheTwoOpponentsDriveDifferentCarsWhileEnoughAreLeft) {
  using Pair = std::pair<int, int>;  // the first and the second opponent's cars
  const struct {
    int cars;  // catalogue entries, the last one never drawn
    int playersCar;
    std::set<Pair> pairs;
  } cases[] = {
      {4, 0, {{1, 2}, {2, 1}}},
      {4, 3, {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}}},
      {3, 2, {{0, 1}, {1, 0}}},
      {3, 0, {{1, 1}}},  // one car besides the player's: both drive it
      {2, 1, {{0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cars) + " cars, the player drives car " + std::to_string(c.playersCar));
    std::set<Pair> seen;
    // Each seed adds one pair. There must be enough of them for all six pairs of the widest case
    // to turn up, because the sets are compared for equality: a missing pair fails as much as a
    // forbidden one.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      GameWorld w(seed);
      GameController::GameMode = 1;
      w.prefs.setInt(game::progress::kCurrentSelectedCar, c.playersCar);
      w.load("flow_levels.json");  // four cars
      GameController* gc = w.controller();
      gc->MultiPlayerMode = 3;
      // The catalogue is shortened after loading and before the first frame, so the lobby never
      // works with the four cars of the file.
      gc->Skins->AvailableCars.resize(static_cast<std::size_t>(c.cars));
      w.run(1);
      gc->PlayersEnabled = 1;
      gc->ShowPlayer();
      gc->ShowPlayer();
      // The first to join is kept in P3Skin and the second in P2Skin, so the pair is written in
      // joining order and not by number.
      seen.insert({GameController::P3Skin, GameController::P2Skin});
    }
    EXPECT_EQ(seen, c.pairs);
  }
}

TEST(Lobby, JoinOrderFillsSlotsNamesAndSkins) {
  GameWorld w;
  startedIn(w, 1, 3);
  w.run(1);
  GameController* gc = w.controller();
  // Puts the lobby back to the player alone, so the two calls below are the first and the second
  // join.
  gc->PlayersEnabled = 1;
  gc->ShowPlayer();
  const int first = GameController::P3Skin;
  gc->ShowPlayer();
  const int second = GameController::P2Skin;
  auto& names = gc->LCUIS->Names;
  ASSERT_EQ(names.size(), 2u);
  // Indexed by the drawn car number, so it has to follow the order of the catalogue in
  // race_level.json.
  const char* carNames[] = {"Blaze", "Comet", "Dart"};
  EXPECT_EQ(names[0], carNames[first]);
  EXPECT_EQ(names[1], carNames[second]);
  EXPECT_TRUE(w.scene->findPath("UI/Lobby/Three/P2")->activeSelf());
  EXPECT_TRUE(w.scene->findPath("UI/Lobby/Three/P3")->activeSelf());
  EXPECT_EQ(w.scene->findPath("UI/Lobby/Three/P2/Car")->childCount(), 1u);
  EXPECT_EQ(w.scene->findPath("UI/Lobby/Three/P3/Car")->childCount(), 1u);
  EXPECT_EQ(gc->PlayersEnabled, 3);
  gc->ShowPlayer();
  // The third call must change nothing, as the panel has places for two opponents.
  EXPECT_EQ(names.size(), 2u) << "a full panel takes nobody else";
}

TEST(Lobby, StartSearchWritesTheShownLevelNumberAndAssignsSliders) {
  GameWorld w;
  w.prefs.setInt(game::progress::kLevelsCompletedMulti, 8);
  startedIn(w, 1, 3);
  w.run(1);
  GameController* gc = w.controller();
  EXPECT_EQ(gc->LCUIS->CurrentLevel->text(), "9");
  // Both labels in the lobby show the same number, 8 + 1, unlike the menu, where the next label is
  // one higher.
  EXPECT_EQ(gc->LCUIS->NextLevel->text(), "9");
  EXPECT_EQ(gc->PlayersEnabled, 1);
  EXPECT_EQ(w.scene->findPath("UI/Lobby/Three/P1/Name")->get<engine::RichText>()->text(), "Player");
  // The sliders are crossed: the player drives Slider_P2 and the first opponent Slider_P1.
  EXPECT_EQ(w.scene->findPath("Levels/L0/Player")->get<game::PlayerScript>()->AssignedSlider.get(), gc->Slider_P2.get());
  EXPECT_EQ(w.scene->findPath("Levels/L0/AI/Op1")->get<game::PlayerScript>()->AssignedSlider.get(), gc->Slider_P1.get());
  EXPECT_TRUE(gc->Slider_P3->entity().activeSelf());
}

}  // namespace
