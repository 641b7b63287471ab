// The race and after it: the hold control, arrivals, stored progress, the results screen, the
// buttons of the results, fail and pause screens, and the rewarded videos.
#include "ads/adcontrol.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/device/device.h"
#include "engine/prefs/preferences.h"
#include "flow/game_controller.h"
#include "flow/level_script.h"
#include "racers/player_script.h"
#include "results/level_complete_ui_script.h"
#include "state/build_settings.h"
#include "state/saved_progress.h"

namespace game {

namespace {
// The last level number that is stored as it is: 100 stays 100, and 101 is stored as 1.
constexpr int kHighestLevelNumber = 100;

PlayerScript* racerOn(const engine::EntityRef& player) { return player ? player->get<PlayerScript>() : nullptr; }
}  // namespace

Adcontrol* GameController::adControl() const { return Ads ? Ads.get() : Adcontrol::instace.get(); }

void GameController::askForInterstitial() const {
  if (Adcontrol* ads = adControl()) ads->showAd();
}

// A press or release while the car lies knocked over counts once it is rebuilt: a player who
// holds the control through a hit drives on from the checkpoint.
void GameController::Player_Move() {
  if (PlayerScript* racer = racerOn(Player)) racer->driveAt(PlayerMovementSpeed);
}

void GameController::Player_Stop() {
  if (PlayerScript* racer = racerOn(Player)) racer->stopDriving();
}

void GameController::LevelComplete() {
  RaceSession::current().moveTo(RacePhase::Results);
  OnLevelCompleteEvents.invoke();
  invoke("ShowResults", 1.5f);
  scene().device().vibrate();
  SaveLevelStats();
}

int GameController::levelNumberStoredOnCompletion() const {
  return LevelToSave > kHighestLevelNumber ? 1 : LevelToSave;
}

void GameController::SaveLevelStats() {
  const int v = levelNumberStoredOnCompletion();
  log().info("Saved Level:" + std::to_string(v));
  if (BonusLevel) return;
  engine::Preferences& prefs = scene().prefs();
  if (GameMode == 0) prefs.setInt(progress::kLevelsCompleted, v);
  else if (GameMode == 1) prefs.setInt(progress::kLevelsCompletedMulti, v);
  prefs.save();
}

void GameController::ShowResults() {
  // Always the normal level's list: in a bonus level that entity is switched off, so only the
  // racers that crossed the line are listed.
  if (engine::Entity* level = normalLevel(CurrLevel))
    if (auto* ls = level->get<LevelScript>()) ls->FinishTheRace();
  if (!LCUIS) {
    log().warning("No results screen (LCUIS) to show");
    return;
  }
  if (BonusLevel && LCUIS->ThreePlayers) LCUIS->ThreePlayers->setActive(false);
  LCUIS->entity().setActive(true);
}

void GameController::LevelFail() {
  if (PlayerScript* racer = racerOn(Player)) racer->holdStill();
  // An opponent arriving after the player's win leaves the race won.
  RaceSession& session = RaceSession::current();
  if (session.phase != RacePhase::Results) session.moveTo(RacePhase::Failed);
  OnLevelFailEvents.invoke();
  log().info("LevelFail");
}

void GameController::OnClickNextRace() {
  askForInterstitial();
  scene().requestReload(0);
}

void GameController::OnClickRetry() {
  BonusLevelStatic = true;
  askForInterstitial();
  scene().requestReload(0);
}

void GameController::OnClickHomeButton() {
  StartMenu = true;
  askForInterstitial();
  GameMode = -1;
  scene().time().timeScale = 1.0f;
  RaceSession::current().resume();
  scene().requestReload(0);
}

void GameController::OnClickRateUs() {
  scene().device().openUrl(kStorePageUrl);
}

void GameController::OnClickQuitYes() {
  scene().device().quit();
}

void GameController::OnClickPauseGame() { setPaused(true); }
void GameController::OnClickResumeGame() { setPaused(false); }

void GameController::setPaused(bool paused) {
  scene().time().timeScale = paused ? 0.0f : 1.0f;
  if (paused) RaceSession::current().pause();
  else RaceSession::current().resume();
}

void GameController::OnClickRewardPlayerCoins() {
  RewardType = 0;
  RaceSession::current().rewardPending = true;
  if (Adcontrol* ads = adControl()) ads->ShowRewardedVideo();
}

void GameController::OnClickRewardSkipLevel() {
  RewardType = 1;
  RaceSession::current().rewardPending = true;
  if (Adcontrol* ads = adControl()) ads->ShowRewardedVideo();
}

void GameController::OnRewardComplete() {
  RaceSession::current().rewardPending = false;
  if (RewardType == 0) {
    engine::Preferences& prefs = scene().prefs();
    progress::addCoins(prefs, progress::kVideoRewardCoins);
    prefs.save();
  } else if (RewardType == 1) {
    if (!BonusLevel) SaveLevelStats();
    scene().requestReload(0);
  }
}

void GameController::onPhysicsStep() {
  if (!scene().device().keyHeld(engine::Key::A)) return;
  // The key flips the time scale; it can only pause, since no physics step runs at 0.
  setPaused(scene().time().timeScale == 1.0f);
}

}  // namespace game
