// Choosing and starting the level from the saved progress.
#include <gtest/gtest.h>

#include "engine/data/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "flow/level_script.h"
#include "flow/levels_parent_script.h"
#include "racers/coins.h"
#include "state/race_session.h"
#include "state/saved_progress.h"
#include "support/game_world.h"

namespace {

using game::GameController;
using testing_support::GameWorld;

// Both the path and its Text component must exist in the loaded scene, because the two lookup
// results are dereferenced without a check.
std::string textAt(engine::Scene& s, const char* path) { return s.findPath(path)->get<engine::Text>()->text(); }

// Index of the one active normal level, -1 if none; likewise for bonus levels.
int activeIndex(engine::Scene& s, const char* holder, int count) {
  // Stays -1 when no child is on, which the tests use to say that the other kind of level is
  // playing, or none at all.
  int found = -1;
  for (int i = 0; i < count; ++i)
    if (s.findPath(holder)->child(static_cast<std::size_t>(i))->activeSelf()) {
      // The check runs before found is overwritten: with children 2 and 5 both on, the second hit
      // sees 2, records a failure and the function still returns 5. It is an EXPECT because an
      // ASSERT can't be used in a function that returns a value.
      EXPECT_EQ(found, -1) << "more than one level switched on";
      found = i;
    }
  return found;
}

// One stored number together with the flag the race before left behind, since the same number can
// give either a normal or a bonus level depending on that flag.
struct StoredCase {
  int stored;
  // True stands for a bonus level having just been played, which makes a multiple of 3 give its
  // normal level.
  bool bonusStaticBefore;
  int normalIndex;  // -1: a bonus level starts
};

TEST(LevelStart, WhichLevelAStoredNumberGives) {
  // Numbers up to 59 are level indices as they stand; higher ones wrap by 59, so 60 gives 1, 62
  // gives 3 and 100 gives 41. The multiple-of-3 rule looks at the wrapped index: 62 gets a bonus
  // level because it wraps to 3, while 60 gets none because it wraps to 1.
  const StoredCase cases[] = {{0, true, 0},    {2, false, 2},  {2, true, 2},     {3, false, -1}, {3, true, 3},
                              {59, false, 59}, {60, false, 1}, {62, false, -1}, {62, true, 3},  {100, false, 41}};
  for (const auto& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    GameWorld w;
    // Marks the first-run seeding as done, so it stays out of this test.
    w.prefs.setInt(game::progress::kFirstTime, 1);
    w.prefs.setInt(game::progress::kLevelsCompletedMulti, c.stored);
    GameController::GameMode = 1;
    // The level is chosen in the first frame, so the mode, the flag and the stored number all have
    // to be in place before run(1).
    GameController::BonusLevelStatic = c.bonusStaticBefore;
    w.load("flow_levels.json");
    w.run(1);
    engine::Scene& s = *w.scene;
    GameController* gc = w.controller();
    if (c.normalIndex >= 0) {
      EXPECT_EQ(activeIndex(s, "Levels", 60), c.normalIndex);
      EXPECT_EQ(activeIndex(s, "Bonus", 3), -1);
      EXPECT_FALSE(gc->BonusLevel);
      // The start writes its own choice back to the static flag. A true left by a bonus level
      // becomes false here, which lets the next multiple of 3 give its bonus level again.
      EXPECT_FALSE(GameController::BonusLevelStatic);
      EXPECT_TRUE(w.log.contains("Start Normal Level"));
    } else {
      EXPECT_EQ(activeIndex(s, "Levels", 60), -1);
      // The drawn bonus index must be the very child that was switched on.
      EXPECT_EQ(activeIndex(s, "Bonus", 3), GameController::CurrBonusLevel);
      EXPECT_TRUE(gc->BonusLevel);
      EXPECT_TRUE(GameController::BonusLevelStatic);
      EXPECT_TRUE(w.log.contains("Start Bonus Level"));
      EXPECT_TRUE(s.findPath("UI/BonusBanner")->activeSelf()) << "OnBonusLevel fired";
    }
    // Every screen counts from 1 as the lobby and results do, bonus level or not; the next
    // number is what completing this level stores (100 stores 1), counted the same way.
    const std::string shown = std::to_string(c.stored + 1);
    // For a stored 100 the current label is 101, but completing it stores 1, so the next label is
    // 2. For a stored 2 the labels are 3 and 4.
    const std::string next = std::to_string((c.stored == 100 ? 1 : c.stored + 1) + 1);
    EXPECT_EQ(textAt(s, "UI/Menu/Current"), shown);
    EXPECT_EQ(textAt(s, "UI/Menu/Next"), next);
    EXPECT_EQ(textAt(s, "UI/Fail/Current"), shown);
    EXPECT_EQ(textAt(s, "UI/Fail/Next"), next);
    // TempLevel keeps the stored number unwrapped: with 62 stored it stays 62 although the level
    // played is index 3.
    EXPECT_EQ(gc->TempLevel, c.stored);
    // For 100 this gives 101; the step back to 1 is made when the completed level is stored, not
    // here.
    EXPECT_EQ(gc->levelToSave(), c.stored + 1);
    EXPECT_EQ(textAt(s, "UI/Results/Level"), std::to_string(c.stored + 1)) << "the lobby and results show n + 1";
    EXPECT_FLOAT_EQ(gc->PlayerMovementSpeed, 1.8f);
  }
}

// A normal level that is a multiple of 3 comes after its bonus level; losing it and retrying
// must play it again, not its bonus level once more.
TEST(LevelStart, RetryAfterLosingANormalLevelReplaysThatLevel) {
  // The multiples of 3 go through their bonus level first, in both modes. The 4 is the plain case,
  // which starts its normal level straight away.
  const struct {
    int mode, stored;
  } cases[] = {{1, 3}, {1, 6}, {1, 9}, {0, 3}, {0, 9}, {1, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", stored " + std::to_string(c.stored));
    GameWorld w;
    w.prefs.setInt(game::progress::kFirstTime, 1);
    // Each mode keeps its progress under its own key, so the number has to go where the chosen
    // mode reads it.
    w.prefs.setInt(c.mode == 0 ? game::progress::kLevelsCompleted : game::progress::kLevelsCompletedMulti, c.stored);
    GameController::GameMode = c.mode;
    GameController::BonusLevelStatic = false;  // the race before was a normal level left through next race
    w.load("flow_levels.json");
    w.run(1);
    // The plain remainder is enough because the numbers in this table are below 60 and don't wrap.
    if (c.stored % 3 == 0) {
      ASSERT_TRUE(w.controller()->BonusLevel) << "the bonus level comes first";
      w.controller()->OnClickNextRace();  // a bonus level stores nothing: the same number again
      // A reload takes place at the end of a frame, so the first frame ends the old scene and the
      // second one starts the level in the new scene.
      w.run(2);
    }
    // The controller is fetched anew from here on, because the reload has replaced the earlier
    // one.
    ASSERT_EQ(activeIndex(*w.scene, "Levels", 60), c.stored);
    ASSERT_FALSE(w.controller()->BonusLevel);

    w.controller()->LevelFail();  // an opponent arrived first
    w.controller()->OnClickRetry();
    // Cleared after the retry was asked for and before the reload runs. Otherwise the bonus start
    // logged at the beginning would still be there and the last check would fail for multiples of
    // 3.
    w.log.clear();
    w.run(2);
    EXPECT_EQ(activeIndex(*w.scene, "Levels", 60), c.stored);
    EXPECT_EQ(activeIndex(*w.scene, "Bonus", 3), -1);
    EXPECT_FALSE(w.controller()->BonusLevel);
    EXPECT_TRUE(w.log.contains("Start Normal Level"));
    EXPECT_FALSE(w.log.contains("Start Bonus Level"));
  }
}

// 65 wraps to 65 - 59 = 6, a multiple of 3, yet the normal level plays because the flag is still
// true from the beginning. The labels and the number to save go on counting from 65.
TEST(LevelStart, StoredSixtyFiveKeepsItsNumbersAndPlaysIndexSix) {
  GameWorld w;
  w.prefs.setInt(game::progress::kLevelsCompleted, 65);
  GameController::GameMode = 0;
  w.load("flow_levels.json");
  w.run(1);
  GameController* gc = w.controller();
  EXPECT_EQ(gc->TempLevel, 65);
  EXPECT_EQ(gc->levelToSave(), 66);
  // CurrLevel holds the wrapped index, while TempLevel above holds the stored number.
  EXPECT_EQ(GameController::CurrLevel, 6);
  EXPECT_EQ(activeIndex(*w.scene, "Levels", 60), 6) << "a fresh process starts with BonusLevelStatic true";
  EXPECT_EQ(textAt(*w.scene, "UI/Menu/Current"), "66");
  EXPECT_EQ(textAt(*w.scene, "UI/Menu/Next"), "67");
}

TEST(LevelStart, TestOverridePlaysItsLevelAndOneAbove100AsksForAReload) {
  {
    GameWorld w;
    w.prefs.setInt(game::progress::kLevelsCompleted, 20);
    GameController::GameMode = 0;
    w.load("flow_levels.json");
    // The override fields belong to the controller, which exists only once the scene is loaded,
    // and are read in the first frame, so they are set between the two.
    w.controller()->Test = true;
    w.controller()->TestLevel = 7;
    w.run(1);
    EXPECT_EQ(activeIndex(*w.scene, "Levels", 60), 7);
    // The number to save follows the override, 7 + 1, and not the stored 20.
    EXPECT_EQ(w.controller()->levelToSave(), 8);
    EXPECT_EQ(game::RaceSession::current().chosenBy, game::LevelChoice::TestOverride);
    EXPECT_FALSE(w.scene->reloadPending());
  }
  {
    GameWorld w;
    GameController::GameMode = 0;
    // Set to false so that the true found after the frame must come from the reload request.
    GameController::StartMenu = false;
    w.load("flow_levels.json");
    w.controller()->Test = true;
    w.controller()->TestLevel = 150;
    w.log.clear();
    w.scene->runFrame(1.0f / 60.0f);
    // The frame has ended, so the reload already happened; the wrapped level started before it.
    EXPECT_TRUE(w.log.contains("Start Normal Level"));
    EXPECT_TRUE(GameController::StartMenu);
    // 150 % 59 is 32, so even the level that is about to be reloaded away is a valid index.
    EXPECT_EQ(GameController::CurrLevel, 150 % 59);
    // One load by the test and one by the reload.
    EXPECT_EQ(w.scene->loadCount(), 2u);
  }
}

TEST(LevelStart, NoModeChosenResetsTheCountersAndStartsNothing) {
  GameWorld w;
  // The counters begin at values other than zero, so the zeros below can only come from a reset.
  GameController::PlayerCrashes = 4;
  game::CoinScript::TotalCoinsGathered = 300;
  w.load("flow_levels.json");
  w.run(2);
  EXPECT_EQ(GameController::PlayerCrashes, 0);
  EXPECT_EQ(game::CoinScript::TotalCoinsGathered, 0);
  EXPECT_EQ(activeIndex(*w.scene, "Levels", 60), -1);
  EXPECT_EQ(activeIndex(*w.scene, "Bonus", 3), -1);
  EXPECT_FALSE(w.log.contains("Start Normal Level"));
  EXPECT_FALSE(w.log.contains("FirstTime")) << "no seeding before a level starts";
}

// Each seed gives a new world and one draw in its first frame. Across the 24 seeds both 0 and 1
// have to turn up, so the test also fails if the draw sticks to one bonus level.
TEST(LevelStart, TheBonusDrawNeverGivesTheLastOfThreeBonusLevels) {
  bool seen[3] = {false, false, false};
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    GameWorld w(seed);
    w.prefs.setInt(game::progress::kLevelsCompletedMulti, 3);
    GameController::GameMode = 1;
    GameController::BonusLevelStatic = false;
    w.load("flow_levels.json");
    w.run(1);
    // Stops here if a normal level started, since CurrBonusLevel would then not be a draw made by
    // this world.
    ASSERT_TRUE(w.controller()->BonusLevel);
    seen[GameController::CurrBonusLevel] = true;
  }
  EXPECT_TRUE(seen[0]);
  EXPECT_TRUE(seen[1]);
  EXPECT_FALSE(seen[2]);
}

TEST(LevelStart, FirstRunSeedsOnceAndAnEarlierSeedingIsKept) {
  {
    GameWorld w;
    GameController::GameMode = 0;
    w.load("flow_levels.json");
    w.run(1);
    // The fallback of -1 tells a missing key from a stored 0, which matters for the selected car
    // below.
    EXPECT_EQ(w.prefs.getInt(game::progress::kCoins, -1), 5000);
    EXPECT_EQ(w.prefs.getInt(game::progress::kCurrentSelectedCar, -1), 0);
    EXPECT_EQ(w.prefs.getInt(game::progress::kFirstTime, -1), 1);
    EXPECT_EQ(textAt(*w.scene, "UI/Coins"), "$5000");
    EXPECT_EQ(w.log.count("FirstTime"), 1);
    // A balance different from the seeded 5000, so a second seeding during the reload would show
    // up.
    w.prefs.setInt(game::progress::kCoins, 4200);
    w.scene->requestReload(0);
    w.run(2);
    EXPECT_EQ(w.log.count("FirstTime"), 1) << "seeded once per installation";
    EXPECT_EQ(w.prefs.getInt(game::progress::kCoins, -1), 4200);
  }
  {
    GameWorld w;
    // Seeding by hand before any scene is loaded stands for the shop having been opened first. The
    // race start then has to leave both the log count and the changed balance alone.
    game::progress::seedFirstRun(w.prefs, w.log);
    w.prefs.setInt(game::progress::kCoins, 1234);
    GameController::GameMode = 0;
    w.load("flow_levels.json");
    w.run(1);
    EXPECT_EQ(w.prefs.getInt(game::progress::kCoins, -1), 1234);
    EXPECT_EQ(w.log.count("FirstTime"), 1);
  }
}

TEST(LevelStart, GameStateSurvivesAReloadAndInstanceMovesToTheNewController) {
  GameWorld w;
  GameController::GameMode = 0;
  w.load("flow_levels.json");
  w.run(1);
  // Held by reference, not by address: the new controller may be made where the old one was.
  const engine::Ref<GameController> first(w.controller());
  ASSERT_TRUE(first);
  // These values are statics, so they belong to no controller and must outlast the one that the
  // reload destroys.
  GameController::P2Skin = 2;
  GameController::P3Skin = 1;
  GameController::RewardType = 1;
  GameController::CurrBonusLevel = 1;
  w.scene->requestReload(0);
  w.run(1);
  EXPECT_NE(w.controller(), nullptr);
  EXPECT_FALSE(first);  // the controller before the reload is gone; the one there now is new
  EXPECT_EQ(GameController::P2Skin, 2);
  EXPECT_EQ(GameController::P3Skin, 1);
  EXPECT_EQ(GameController::RewardType, 1);
  EXPECT_EQ(GameController::CurrBonusLevel, 1);
  EXPECT_EQ(GameController::GameMode, 0);
}

TEST(LevelStart, ADamagedStoredLevelPlaysLevelZeroWithAWarning) {
  // One number below the range and one above it. Both fall back to level 0 instead of being
  // wrapped, as 65 is.
  for (int stored : {-5, 5000}) {
    SCOPED_TRACE(stored);
    GameWorld w;
    w.prefs.setInt(game::progress::kLevelsCompleted, stored);
    GameController::GameMode = 0;
    w.load("flow_levels.json");
    w.run(1);
    EXPECT_EQ(activeIndex(*w.scene, "Levels", 60), 0);
    EXPECT_EQ(w.controller()->levelToSave(), 1);
    EXPECT_TRUE(w.log.contains("Stored level " + std::to_string(stored) + " is outside 0 to 100; playing level 0"));
    // A bad stored number is settled within the same start, unlike a test level above 100, which
    // asks for a reload.
    EXPECT_FALSE(w.scene->reloadPending());
  }
}

// The override skips the range check of the stored number, so the warning here is a different one,
// about the level entity.
TEST(LevelStart, ANegativeTestLevelPlaysLevelZeroWithAWarning) {
  GameWorld w;
  GameController::GameMode = 0;
  w.load("flow_levels.json");
  w.controller()->Test = true;
  w.controller()->TestLevel = -4;
  w.run(1);
  EXPECT_EQ(activeIndex(*w.scene, "Levels", 60), 0);
  EXPECT_TRUE(w.log.contains("Level -4 has no level entity; playing level 0"));
}

TEST(LevelStart, DecorationsMoveIntoTheLevelAndItsCameraGets55Degrees) {
  GameWorld w;
  w.prefs.setInt(game::progress::kLevelsCompleted, 4);
  GameController::GameMode = 0;
  w.load("flow_levels.json");
  w.run(1);
  engine::Entity* finish = w.scene->findPath("Levels/L4/LevelEnd/Finish");
  ASSERT_NE(finish, nullptr);
  // The decoration takes its parent's place exactly: local position zero and local scale one.
  EXPECT_EQ(finish->localPosition(), engine::Vec3(0.0f));
  EXPECT_EQ(finish->localScale(), engine::Vec3(1.0f));
  // With a local position of zero, the world z of 30 comes wholly from the parents in the level.
  EXPECT_NEAR(finish->position().z, 30.0f, 1e-4f);
  EXPECT_FLOAT_EQ(w.scene->findPath("Levels/L4/Rig/Cam")->get<engine::Camera>()->fieldOfView, 55.0f);
  // Level 5 isn't the one playing, so its camera keeps 60 degrees.
  EXPECT_FLOAT_EQ(w.scene->findPath("Levels/L5/Rig/Cam")->get<engine::Camera>()->fieldOfView, 60.0f);
}

TEST(LevelStart, ModeControlsSetTheGameState) {
  GameWorld w;
  w.load("flow_levels.json");
  // Turned off first so that setGameMode is seen to turn it on. No frame runs in this test, so the
  // controls must act at once.
  GameController::BonusLevelStatic = false;
  w.controller()->setGameMode(1);
  EXPECT_EQ(GameController::GameMode, 1);
  EXPECT_TRUE(GameController::BonusLevelStatic);
  EXPECT_FALSE(GameController::StartMenu);
  w.controller()->setStartMenu(true);
  EXPECT_TRUE(GameController::StartMenu);
}

TEST(LevelStart, TooFewLevelsOrNoBonusLevelIsAContentError) {
  // Each row breaks one rule and keeps the other: too few levels with one bonus level, then enough
  // levels with no bonus level. That way the first reported error is the one under test.
  const std::string lists[][2] = {{R"(["A"])", R"(["A"])"}, {R"(["A","A","A","A","A","A","A","A","A","A",
      "A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A",
      "A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A"])", "[]"}};
  const char* expected[] = {"test.json: /scene/0/components/0/Levels: \"Levels\" needs at least 60 entries, has 1",
                            "test.json: /scene/0/components/0/BonusLevels: \"BonusLevels\" needs at least 1 entry, has 0"};
  for (int i = 0; i < 2; ++i) {
    auto r = engine::loadSceneText(R"({"scene": [{"name": "A", "components": [{"type": "LevelsParentScript", "Levels": )" +
                                       lists[i][0] + R"(, "BonusLevels": )" + lists[i][1] + "}]}]}",
                                   "test.json", testing_support::gameRegistry());
    ASSERT_FALSE(r.ok());
    // The full text is compared, including the path to the field, because that is what leads a
    // content author to the faulty entry.
    EXPECT_EQ(r.errors.front(), expected[i]);
  }
}

}  // namespace
