// The results screen from the moment the race end switches it on: names and buttons, the
// fade, the level text typed out, and the stars earned by crashes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "flow/game_controller.h"
#include "results/level_complete_ui_script.h"
#include "support/game_world.h"

namespace {

using Names = std::vector<std::string>;
using game::GameController;

// Labels start with their place so a test can tell an untouched one.
std::string resultsScene(int starCount) {
  // Two texts grow together: the paths for the Stars field and the entities they point to. With a
  // count of 2 the field reads "Results/Star1", "Results/Star2". The path list skips the comma
  // before its first entry, while each entity starts with one because it follows LevelText in the
  // children.
  std::string stars;
  std::string starEntities;
  for (int i = 1; i <= starCount; ++i) {
    stars += std::string(i > 1 ? ", " : "") + "\"Results/Star" + std::to_string(i) + "\"";
    starEntities += R"(, {"name": "Star)" + std::to_string(i) + R"(", "active": false})";
  }
  // Results starts inactive so that its script waits for open(). NextRaceButton and NextRaceBtn
  // are separate entities: the first starts active and is hidden for a while, the second starts
  // inactive and is shown to a winner.
  return R"({"scene": [
    {"name": "Game", "components": [{"type": "GameController"}]},
    {"name": "Results", "active": false,
     "components": [{"type": "UiGroup", "alpha": 1}, {"type": "LevelCompleteUIScript",
       "GC": "Game",
       "TwoPlayers": "Results/TwoPlayers", "TwoPMode_NameA": "Results/TwoPlayers/NameA",
       "TwoPMode_NameB": "Results/TwoPlayers/NameB",
       "ThreePlayers": "Results/ThreePlayers", "ThreePMode_NameA": "Results/ThreePlayers/NameA",
       "ThreePMode_NameB": "Results/ThreePlayers/NameB", "ThreePMode_NameC": "Results/ThreePlayers/NameC",
       "NameA": "Results/NameA", "NameB": "Results/NameB", "NameC": "Results/NameC",
       "NextRaceButton": "Results/NextRaceButton", "CurrentLevel": "Results/CurrentLevel",
       "NextLevel": "Results/NextLevel", "NextRaceBtn": "Results/NextRaceBtn", "RetryBtn": "Results/RetryBtn",
       "LevelLoadingBar": "Results/LoadingBar", "CoinsEarned": "Results/CoinsEarned",
       "LevelNumberCompleted": "Results/LevelText", "CG": "Results",
       "Stars": [)" + stars + R"(]}],
     "children": [
       {"name": "TwoPlayers", "active": false, "children": [
         {"name": "NameA", "components": [{"type": "Text", "text": "two first"}]},
         {"name": "NameB", "components": [{"type": "Text", "text": "two second"}]}]},
       {"name": "ThreePlayers", "active": false, "children": [
         {"name": "NameA", "components": [{"type": "Text"}]},
         {"name": "NameB", "components": [{"type": "Text"}]},
         {"name": "NameC", "components": [{"type": "Text"}]}]},
       {"name": "NameA", "components": [{"type": "RichText", "text": "first"}]},
       {"name": "NameB", "components": [{"type": "RichText", "text": "second"}]},
       {"name": "NameC", "components": [{"type": "RichText", "text": "third"}]},
       {"name": "NextRaceButton"},
       {"name": "CurrentLevel", "components": [{"type": "Text", "text": "7"}]},
       {"name": "NextLevel", "components": [{"type": "Text", "text": "8"}]},
       {"name": "NextRaceBtn", "active": false},
       {"name": "RetryBtn", "active": false},
       {"name": "LoadingBar", "components": [{"type": "Animator", "enabled": false}]},
       {"name": "CoinsEarned", "components": [{"type": "RichText", "text": "+0"}]},
       {"name": "LevelText", "components": [{"type": "RichText", "text": "Level"}]})" +
         starEntities + R"(]}
  ]})";
}

// One race's results screen, closed until open().
class Screen {
 public:
  Screen() {
    // Four stars are loaded although three is the most a race can earn, so one lit too many would
    // be counted.
    world.loadText(resultsScene(4));
    world.run(1, kFrame);  // the controller's first frame clears the crash count
  }

  game::LevelCompleteUIScript& script() const { return *entity("Results")->get<game::LevelCompleteUIScript>(); }
  GameController& controller() const { return *GameController::instance.get(); }

  void open() {
    // The time is noted before the switch-on, so it marks the opening itself. No frame runs here:
    // what tests read straight after open() was done during activation.
    openedAt_ = world.scene->time().gameTime;
    entity("Results")->setActive(true);
  }
  // Runs frames until `seconds` have passed since the screen opened.
  void runUntil(double seconds) { world.runFor(openedAt_ + seconds - world.scene->time().gameTime, kFrame); }

  engine::Entity* entity(const std::string& path) const { return world.scene->findPath(path); }
  bool active(const std::string& path) const { return entity(path)->activeSelf(); }
  std::string text(const std::string& path) const { return entity(path)->get<engine::TextLabel>()->text(); }
  float alpha() const { return entity("Results")->get<engine::UiGroup>()->alpha; }
  // Looks up all four stars by path, so it relies on the four-star scene the constructor loads.
  int starsShown() const {
    int n = 0;
    for (int i = 1; i <= 4; ++i) n += active("Results/Star" + std::to_string(i)) ? 1 : 0;
    return n;
  }

  testing_support::GameWorld world;

 private:
  // Timing checks are placed one such frame apart, as with 0.74 and 0.75, so a longer frame would
  // blur them.
  static constexpr float kFrame = 0.01f;
  double openedAt_ = 0.0;
};

TEST(ResultsScreen, NamesLayoutsAndButtonsFollowTheFinishingOrder) {
  struct Case {
    const char* what;
    int gameMode;
    bool bonusLevel;
    Names names;
    Names finish;
    // The expected main labels. "first", "second" and "third" are the texts from the scene and
    // mean that the label was left alone.
    const char* nameA;
    const char* nameB;
    const char* nameC;
    bool twoPlayers;
    bool threePlayers;
    bool playerWon;
  };
  // In a multiplayer race the lobby names fill NameB and NameC first, then the finishing order
  // writes over them. With Rosa and Milo from the lobby and Milo, Player finishing, NameA becomes
  // Milo and NameC becomes Player, while NameB keeps Rosa. A lone finisher writes no label. Solo
  // and bonus races skip the lobby names, so NameB stays "second".
  const Case cases[] = {
      {"player second of three", 1, false, {"You", "Rosa", "Milo"}, {"Rosa", "Player", "Milo"},
       "Rosa", "Player", "Milo", false, true, false},
      {"two finishers after a two-racer lobby", 1, false, {}, {"Player", "Rosa"},
       "Player", "second", "Rosa", true, false, true},
      {"two finishers after a three-racer lobby", 1, false, {"You", "Rosa", "Milo"}, {"Milo", "Player"},
       "Milo", "Rosa", "Player", true, false, false},
      {"lobby names only as far as they go", 1, false, {"You", "Rosa"}, {"Player"},
       "first", "Rosa", "third", false, false, true},
      {"solo", 0, false, {"You", "Rosa", "Milo"}, {"Player"}, "first", "second", "third", false, false, true},
      {"bonus level", 1, true, {"You", "Rosa", "Milo"}, {"Player", "Rosa"},
       "Player", "second", "Rosa", true, false, true},
      {"the player's name compared exactly", 1, false, {"You", "Rosa", "Milo"}, {"player", "Rosa", "Milo"},
       "player", "Rosa", "Milo", false, true, false},
  };
  for (const Case& c : cases) {
    Screen s;
    // Everything the screen reads is set between building it and opening it, since the names and
    // buttons are settled during open().
    GameController::GameMode = c.gameMode;
    GameController::BonusLevelStatic = c.bonusLevel;
    s.script().Names = c.names;
    game::RaceSession::current().finishingOrder = c.finish;
    s.open();

    EXPECT_EQ(s.text("Results/NameA"), c.nameA) << c.what;
    EXPECT_EQ(s.text("Results/NameB"), c.nameB) << c.what;
    EXPECT_EQ(s.text("Results/NameC"), c.nameC) << c.what;
    EXPECT_EQ(s.active("Results/TwoPlayers"), c.twoPlayers) << c.what;
    EXPECT_EQ(s.active("Results/ThreePlayers"), c.threePlayers) << c.what;
    if (c.twoPlayers) {
      EXPECT_EQ(s.text("Results/TwoPlayers/NameA"), c.finish[0]) << c.what;
      EXPECT_EQ(s.text("Results/TwoPlayers/NameB"), c.finish[1]) << c.what;
    }
    // Winning means that the first finisher is exactly "Player". It picks one of the two buttons
    // and decides whether the loading bar's animator runs.
    EXPECT_EQ(s.active("Results/NextRaceBtn"), c.playerWon) << c.what;
    EXPECT_EQ(s.active("Results/RetryBtn"), !c.playerWon) << c.what;
    EXPECT_EQ(s.entity("Results/LoadingBar")->get<engine::Animator>()->enabled(), c.playerWon) << c.what;
  }
}

TEST(ResultsScreen, NextRaceButtonIsHiddenForTheFirstSecondWhateverTheResult) {
  // One win and one loss, as the delay must not depend on the place.
  for (const Names& finish : {Names{"Player"}, Names{"Rosa", "Player"}}) {
    Screen s;
    game::RaceSession::current().finishingOrder = finish;
    s.open();
    EXPECT_FALSE(s.active("Results/NextRaceButton")) << finish[0];
    s.runUntil(0.99);
    EXPECT_FALSE(s.active("Results/NextRaceButton")) << finish[0];
    s.runUntil(1.0);
    EXPECT_TRUE(s.active("Results/NextRaceButton")) << finish[0];
  }
}

TEST(ResultsScreen, FadesInOverAboutASecondAndStopsOnceAboveOne) {
  Screen s;
  game::RaceSession::current().finishingOrder = {"Player"};
  s.open();
  // The scene loads the group with alpha 1, so 0 here shows that opening the screen resets it.
  EXPECT_EQ(s.alpha(), 0.0f) << "the fade starts from 0 whatever its first step wrote";
  s.runUntil(0.5);
  EXPECT_NEAR(s.alpha(), 0.5f, 1e-5f);
  s.runUntil(1.0);
  EXPECT_NEAR(s.alpha(), 1.0f, 1e-5f);
  // At one second the alpha is about 1 but the routine is still alive, because it ends only when a
  // step finds the alpha above 1. The extra 0.05 s gives it time to do so.
  EXPECT_TRUE(s.script().isRoutineRunning("UIAlphaIncrease"));
  s.runUntil(1.05);
  EXPECT_FALSE(s.script().isRoutineRunning("UIAlphaIncrease"));
  EXPECT_NEAR(s.alpha(), 1.0f, 1e-5f) << "the step that finds the alpha above 1 adds nothing";
}

TEST(ResultsScreen, LevelTextIsTypedOutOneCharacterAtATime) {
  struct Case {
    bool bonusLevel;
    const char* currentLevel;
    std::string text;
    double completeAt;
  };
  // The first character comes at 1.0 s and another every 0.1 s. "Level 7 Completed " has 18
  // characters with its trailing space, so it is complete at 1.0 + 17 * 0.1 = 2.7 s. A second
  // digit adds 0.1 s.
  const Case cases[] = {
      {false, "7", "Level 7 Completed ", 2.7},
      {false, "12", "Level 12 Completed ", 2.8},
      {true, "7", "Bonus Level ", 2.1},
  };
  for (const Case& c : cases) {
    Screen s;
    GameController::BonusLevelStatic = c.bonusLevel;
    // The typed number is taken from this label, so it has to be in place before the screen opens.
    s.entity("Results/CurrentLevel")->get<engine::Text>()->setText(c.currentLevel);
    game::RaceSession::current().finishingOrder = {"Player"};
    s.open();
    EXPECT_EQ(s.text("Results/LevelText"), "") << c.text;
    s.runUntil(0.99);
    EXPECT_EQ(s.text("Results/LevelText"), "") << c.text;
    s.runUntil(1.0);
    EXPECT_EQ(s.text("Results/LevelText"), c.text.substr(0, 1)) << c.text;
    s.runUntil(c.completeAt - 0.01);
    // One frame early, only the trailing space is still to come.
    EXPECT_EQ(s.text("Results/LevelText"), c.text.substr(0, c.text.size() - 1)) << c.text;
    s.runUntil(c.completeAt);
    EXPECT_EQ(s.text("Results/LevelText"), c.text);
    // Another second shows that nothing is typed after the end and that the routine has finished.
    s.runUntil(c.completeAt + 1.0);
    EXPECT_EQ(s.text("Results/LevelText"), c.text);
    EXPECT_FALSE(s.script().isRoutineRunning("ShowAnimatedEffect")) << c.text;
  }
}

TEST(ResultsScreen, StarsFollowTheCrashCountAndABonusLevelEarnsAllThree) {
  struct Case {
    int crashes;
    bool bonusLevel;
    int stars;
  };
  // No crash earns three stars, one or two earn two, and three or more earn one. A bonus level
  // earns three even with 5 crashes.
  const Case cases[] = {{0, false, 3}, {1, false, 2}, {2, false, 2}, {3, false, 1},
                        {9, false, 1}, {5, true, 3},  {0, true, 3}};
  for (const Case& c : cases) {
    Screen s;
    // The count is set after the Screen is built, because the controller's first frame would clear
    // it.
    GameController::PlayerCrashes = c.crashes;
    // The stars follow this flag on the controller object, while the level text test sets the
    // static BonusLevelStatic.
    s.controller().BonusLevel = c.bonusLevel;
    // The finishing position does not matter.
    game::RaceSession::current().finishingOrder = {"Rosa", "Player"};
    s.open();
    EXPECT_EQ(s.world.log.count("Player Crashe: " + std::to_string(c.crashes)), 1);
    // The third star is due at 2.25 s, so by 4 s every earned star is up and a surplus one would
    // have had time to appear.
    s.runUntil(4.0);
    EXPECT_EQ(s.starsShown(), c.stars) << c.crashes << " crashes, bonus " << c.bonusLevel;
  }
}

TEST(ResultsScreen, StarsAppearThreeQuartersOfASecondApart) {
  Screen s;
  game::RaceSession::current().finishingOrder = {"Player"};
  s.open();
  const struct {
    double at;
    int shown;
  } timeline[] = {{0.0, 0}, {0.74, 0}, {0.75, 1}, {1.49, 1}, {1.5, 2}, {2.24, 2}, {2.25, 3}, {3.5, 3}};
  for (const auto& point : timeline) {
    s.runUntil(point.at);
    EXPECT_EQ(s.starsShown(), point.shown) << "at " << point.at << " s";
  }
}

TEST(ResultsScreen, ContentWithFewerThanThreeStarsIsRefused) {
  // The loader is called directly because the test needs its error list and not a running world.
  auto result = engine::loadSceneText(resultsScene(2), "results.json", testing_support::gameRegistry());
  // This must stop the test on failure, since front() on an empty error list is undefined.
  ASSERT_FALSE(result.ok());
  // The path counts from 0: scene entry 1 is Results, and its component 1 is the results script,
  // after the UiGroup.
  EXPECT_EQ(result.errors.front(),
            "results.json: /scene/1/components/1/Stars: \"Stars\" needs at least 3 entries, has 2");
}

}  // namespace
