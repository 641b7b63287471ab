// Level selection and start: the scene-load call, the first frame and the
// choice between the normal and the bonus level.
#include "flow/game_controller.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "flow/level_script.h"
#include "flow/levels_parent_script.h"
#include "racers/helper_script.h"
#include "racers/sound_manager.h"
#include "results/level_complete_ui_script.h"
#include "state/saved_progress.h"

namespace game {

namespace {
constexpr int kHighestLevelNumber = 100;
// Numbers from 60 to 100 reuse earlier levels: 60 becomes 1 and 100 becomes 41, so none of them
// lands on level 0.
constexpr int kWrapFrom = 60;
constexpr int kWrapModulus = 59;
constexpr float kLevelCameraFieldOfView = 55.0f;
}  // namespace

void GameController::onWake() {
  instance = this;
  startRunning();
  engine::Time& time = scene().time();
  time.vsync = false;
  time.targetFrameRate = 60;
  // The time scale and the session's pause are both reset, so a scene loaded out of a paused race
  // starts running at normal speed.
  time.timeScale = 1.0f;
  RaceSession::current().resume();
}

// Clears instance only while it still points here, so a controller that woke later keeps its
// place.
void GameController::onDestroy() {
  // The game state outlives the scene; a reference into a torn-down scene must not.
  if (instance.get() == this) instance = nullptr;
  stopRunning();
}

void GameController::onFirstFrame() {
  // Crashes, coins gathered and the finishing order start again at every scene load.
  RaceSession::current().beginScene();
  // Mode -1 starts no level here, but the session has already been reset.
  if (GameMode == -1) return;
  OnClickLevelStart();
}

// Picks a level number, turns it into an index that has an entity, switches on a normal or bonus
// level, then starts the search and the coin placement. TempLevel keeps the number for the labels,
// while CurrLevel ends up as the index.
void GameController::OnClickLevelStart() {
  engine::Preferences& prefs = scene().prefs();
  // Must come before the level and coin reads below, so that a first run sees the seeded values.
  progress::seedFirstRun(prefs, log());
  if (GameMode == 0 || GameMode == 1) {
    CurrLevel = prefs.getInt(GameMode == 0 ? progress::kLevelsCompleted : progress::kLevelsCompletedMulti, 0);
    // A damaged save could hold any number; the level list only covers 0 to 100.
    if (CurrLevel < 0 || CurrLevel > kHighestLevelNumber) {
      log().warning("Stored level " + std::to_string(CurrLevel) + " is outside 0 to 100; playing level 0");
      CurrLevel = 0;
    }
  }
  UpdateCoinUI();
  if (Test) {
    // The test level skips the range check on stored levels, so it can be above 100 or negative
    // when it meets the checks below.
    CurrLevel = TestLevel;
    RaceSession::current().chosenBy = LevelChoice::TestOverride;
  }
  // Both are taken before the wrap: a stored 75 gives TempLevel 75 and LevelToSave 76, while
  // CurrLevel becomes 75 % 59 = 16.
  TempLevel = CurrLevel;
  LevelToSave = CurrLevel + 1;
  if (CurrLevel > kHighestLevelNumber) scene().requestReload(0);
  if (CurrLevel >= kWrapFrom) CurrLevel = CurrLevel % kWrapModulus;
  if (CurrLevel < 0 || !normalLevel(CurrLevel)) {
    log().warning("Level " + std::to_string(CurrLevel) + " has no level entity; playing level 0");
    CurrLevel = 0;
  }

  // An index divisible by 3, 0 included, gets a bonus level unless the flag is set. Index 6 with
  // the flag clear draws a bonus and sets it; a later start at 6 that finds it set clears it and
  // plays normal level 6. The wrapped index counts, so stored level 60 is tested as 1.
  if (CurrLevel % 3 != 0 || BonusLevelStatic) {
    BonusLevelStatic = false;
    log().info("Start Normal Level");
    // Level 0 may have no entity either, so the pointer is tested again. Without one no level is
    // switched on, yet the steps after this branch still run.
    if (engine::Entity* level = normalLevel(CurrLevel)) {
      level->setActive(true);
      applyLevelNumbersAndSpeed();
      setLevelCameraFieldOfView(*level);
      moveLevelEndObjectsInto(*level);
    }
  } else {
    log().info("Start Bonus Level");
    BonusLevel = true;
    BonusLevelStatic = true;
    RaceSession::current().chosenBy = LevelChoice::BonusDraw;
    const int bonusCount = LevelsParent ? static_cast<int>(LevelsParent->BonusLevels.size()) : 0;
    // The upper bound is exclusive: the last bonus level is never drawn (one entry gives 0).
    CurrBonusLevel = scene().random().range(0, bonusCount - 1);
    // BonusLevel and CurrBonusLevel must be set before this call, which chooses its list and index
    // by them.
    engine::Entity* level = currentLevelEntity();
    if (level) level->setActive(true);
    applyLevelNumbersAndSpeed();
    if (level) {
      setLevelCameraFieldOfView(*level);
      moveLevelEndObjectsInto(*level);
    } else {
      log().warning("Bonus level " + std::to_string(CurrBonusLevel) + " has no level entity");
    }
    OnBonusLevel.invoke();
  }
  // Tests the number from before the wrap, since CurrLevel may have been reduced by now: 150 has
  // become 32.
  if (TempLevel > kHighestLevelNumber) {
    scene().requestReload(0);
    StartMenu = true;
  }
  StartSearch();
  startCoinPlacement();
}

engine::Entity* GameController::normalLevel(int index) const {
  // The sign is tested before the cast, because a negative int would turn into a huge unsigned
  // index.
  if (!LevelsParent || index < 0 || static_cast<std::size_t>(index) >= LevelsParent->Levels.size()) return nullptr;
  return LevelsParent->Levels[static_cast<std::size_t>(index)].get();
}

engine::Entity* GameController::currentLevelEntity() const {
  if (!BonusLevel) return normalLevel(CurrLevel);
  // The drawn index is checked as well, so an empty bonus list gives null instead of a read past
  // its end.
  if (!LevelsParent || CurrBonusLevel < 0 || static_cast<std::size_t>(CurrBonusLevel) >= LevelsParent->BonusLevels.size())
    return nullptr;
  return LevelsParent->BonusLevels[static_cast<std::size_t>(CurrBonusLevel)].get();
}

LevelScript* GameController::currentLevel() const {
  engine::Entity* e = currentLevelEntity();
  return e ? e->get<LevelScript>() : nullptr;
}

// Works from TempLevel, not CurrLevel, so stored level 75 shows as 76 although the entity at index
// 16 is played.
void GameController::applyLevelNumbersAndSpeed() {
  // Every screen counts levels from 1, as the lobby and the results do: the stored number
  // + 1 now, and after it the number that completing this one stores, + 1.
  const std::string current = std::to_string(TempLevel + 1);
  const std::string next = std::to_string(levelNumberStoredOnCompletion() + 1);
  if (MenuCurrLevel) MenuCurrLevel->setText(current);
  if (MenuNextLevel) MenuNextLevel->setText(next);
  if (LevelFailCurrLevel) LevelFailCurrLevel->setText(current);
  if (LevelFailNextLevel) LevelFailNextLevel->setText(next);
  PlayerMovementSpeed = HelperScript::PlayerRunSpeed;
}

void GameController::setLevelCameraFieldOfView(engine::Entity& level) {
  auto* ls = level.get<LevelScript>();
  engine::Entity* rig = ls ? ls->CameraParent.get() : nullptr;
  // The child count is checked before the first child is taken. A break anywhere in this chain
  // ends in the one warning below, and the level still starts with its camera unchanged.
  engine::Entity* holder = rig && rig->childCount() > 0 ? rig->child(0) : nullptr;
  auto* camera = holder ? holder->get<engine::Camera>() : nullptr;
  if (!camera) {
    log().warning("Level \"" + level.name() + "\" has no camera on the first child of its CameraParent");
    return;
  }
  camera->fieldOfView = kLevelCameraFieldOfView;
}

void GameController::moveLevelEndObjectsInto(engine::Entity& level) {
  engine::Entity* anchor = level.findChild("LevelEnd");
  engine::Entity* decorations = LevelEndObjects.get();
  if (!anchor || !decorations) {
    log().warning("Level \"" + level.name() + "\" has no \"LevelEnd\" child, or LevelEndObjects is not set");
    return;
  }
  decorations->setParent(anchor, false);
  // Set after the parent, because these values are relative to it: no offset and unit scale place
  // the decorations right on the anchor.
  decorations->setLocalPosition(engine::Vec3(0.0f));
  decorations->setLocalRotation(engine::Quat(1, 0, 0, 0));
  decorations->setLocalScale(engine::Vec3(1.0f));
}

// Place in the race is the order of these calls, and names are not checked for repeats, so call it
// once for each racer.
void GameController::addFinisher(const std::string& racerName) {
  RaceSession::current().finishingOrder.push_back(racerName);
}

void GameController::playCarCollision() {
  if (SM) SM->PlayCarCollision();
}

void GameController::showCoinsEarned(int coinsThisRace) {
  if (LCUIS && LCUIS->CoinsEarned) LCUIS->CoinsEarned->setText("+" + std::to_string(coinsThisRace));
}

engine::Entity* GameController::levelsHolder() const { return LevelsParent ? &LevelsParent->entity() : nullptr; }

// Shows the saved balance, so store a change to the coins before calling this.
void GameController::UpdateCoinUI() {
  if (CoinText) CoinText->setText("$" + std::to_string(scene().prefs().getInt(progress::kCoins, 0)));
}

void GameController::setGameMode(int x) {
  GameMode = x;
  // Makes the next level start take the normal branch even at an index divisible by 3, such as 0;
  // that start then clears the flag.
  BonusLevelStatic = true;
  StartMenu = false;
}

void GameController::setStartMenu(bool x) { StartMenu = x; }

}  // namespace game
