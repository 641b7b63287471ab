#pragma once
// The game controller: one per scene. It picks the level to play from the saved progress,
// runs the lobby and the countdown, reacts to the end of the race, stores progress and pays
// rewards. The game state that outlives every scene reload (state/game_state.h) reads as its
// own static fields.
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/events.h"
#include "engine/sched/routine.h"
#include "state/game_state.h"
#include "state/race_flow.h"

namespace engine {
class Text;
class RichText;
class Image;
class Slider;
}  // namespace engine

namespace game {

class SoundManager;
class LevelsParentScript;
class LevelCompleteUIScript;
class Characters;
class SearchPlayerScript;
struct MyCars;
class LevelScript;
class Adcontrol;

class GameController final : public RaceFlow, public GameState {
 public:
  // The controller of the scene now running; null once it is destroyed.
  inline static engine::Ref<GameController> instance;

  // ---- per scene, in declaration order; "editor" fields come from the scene data ----
  bool UseCars = false;
  bool Test = false;
  int TestLevel = 0;
  bool BonusLevel = false;
  engine::Ref<SoundManager> SM;
  engine::Ref<LevelsParentScript> LevelsParent;
  engine::Ref<LevelCompleteUIScript> LCUIS;
  engine::EntityRef Player;
  float PlayerMovementSpeed = 1.0f;
  engine::Ref<Characters> Skins;
  engine::Ref<SearchPlayerScript> SPS;
  engine::EntityRef LobbyUI;
  engine::Ref<engine::Text> MenuCurrLevel;
  engine::Ref<engine::Text> MenuNextLevel;
  engine::Ref<engine::Text> LevelFailCurrLevel;
  engine::Ref<engine::Text> LevelFailNextLevel;
  engine::Ref<engine::Text> CoinText;
  int MultiPlayerMode = 2;
  int PlayersEnabled = 0;
  engine::Ref<engine::Image> SearchBar;
  engine::EntityRef CountDownParent;
  engine::Ref<engine::Slider> Slider_P1;
  engine::Ref<engine::Slider> Slider_P2;
  engine::Ref<engine::Slider> Slider_P3;
  engine::EntityRef LevelEndObjects;
  engine::CustomEvents OnSearchCompleteEvents;
  engine::CustomEvents OnCountDownEndEvents;
  engine::CustomEvents OnLevelCompleteEvents;
  engine::CustomEvents OnLevelFailEvents;
  engine::CustomEvents OnBonusLevel;
  int TempLevel = 0;
  // The scene's ad controller, when the scene data names it; else the process-wide one
  // (`Adcontrol::instace`) that woke last.
  engine::Ref<Adcontrol> Ads;

  static void describe(engine::TypeBuilder<GameController>& t);

  // ---- level selection and start ----
  void onWake() override;
  void onFirstFrame() override;
  void onDestroy() override;
  void OnClickLevelStart();
  void UpdateCoinUI() override;
  void setGameMode(int x);
  void setStartMenu(bool x);

  // ---- opponent search and countdown ----
  void StartSearch();
  engine::Routine ShowSearchBar();
  void ShowPlayer();
  // The catalogue entry an opponent joining the lobby drives (of `count` entries): neither the
  // player's car nor an earlier opponent's while another entry is left.
  int drawOpponent(int count) const;
  void SetCarForCharacterSelection(engine::Entity* Parent, int CarNumber);
  void SetSkin(engine::Entity* P, int i);
  void OnSearchComplete();
  engine::Routine LevelCountDowner();

  // ---- race end, rewards and navigation ----
  void Player_Move();
  void Player_Stop();
  void LevelComplete() override;
  void SaveLevelStats();
  void ShowResults();
  void LevelFail() override;
  void OnClickNextRace();
  void OnClickRetry();
  void OnClickHomeButton();
  void OnClickRateUs();
  void OnClickQuitYes();
  void OnClickPauseGame();
  void OnClickResumeGame();
  void OnClickRewardPlayerCoins();
  void OnClickRewardSkipLevel();
  void OnRewardComplete() override;
  void onPhysicsStep() override;

  // The calls up from the racers, the coins, the results, the confetti (race_flow.h).
  void addFinisher(const std::string& racerName) override;
  void playCarCollision() override;
  void showCoinsEarned(int coinsThisRace) override;
  engine::Entity* currentLevelEntity() const override;
  bool playingBonusLevel() const override { return BonusLevel; }
  engine::Entity* levelsHolder() const override;
  LevelScript* currentLevel() const;
  int levelToSave() const { return LevelToSave; }
  // The number completing this level stores: LevelToSave, past 100 back to 1.
  int levelNumberStoredOnCompletion() const;

 private:
  void startCoinPlacement();
  void applyLevelNumbersAndSpeed();
  void moveLevelEndObjectsInto(engine::Entity& level);
  void setLevelCameraFieldOfView(engine::Entity& level);
  engine::Entity* normalLevel(int index) const;
  // A display copy of `car` in a lobby slot, turned to the camera and shown falling apart.
  void showLobbyCar(const MyCars& car, engine::Entity* parent);
  Adcontrol* adControl() const;
  // The time scale and the race session's phase together.
  void setPaused(bool paused);
  void askForInterstitial() const;

  int LevelToSave = 0;
  engine::WaitSeconds SearchBarWFS{0.025f};
  // The catalogue entries of the opponents who have joined this lobby, in joining order.
  std::vector<int> lobbyOpponents_;
};

}  // namespace game
