// What scene data may set on the game controller and what event lists may call on it.
#include "ads/adcontrol.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "flow/levels_parent_script.h"
#include "flow/search_player_script.h"
#include "garage/characters.h"
#include "racers/sound_manager.h"
#include "results/level_complete_ui_script.h"

namespace game {

// The strings registered here are the same ones the code passes to invoke and startRoutine, such
// as "ShowResults", "OnSearchComplete", "ShowSearchBar" and "LevelCountDowner". Renaming a method
// therefore means changing its entry here and those strings together, since the compiler checks
// only the member pointer and not the text. The two coroutines are registered with routine instead
// of method because they return engine::Routine.
void GameController::describe(engine::TypeBuilder<GameController>& t) {
  // BonusLevel, Player, PlayerMovementSpeed, PlayersEnabled and TempLevel are public but not in
  // this chain, because they are run-time state: LevelScript::onFirstFrame, for one, fills in
  // Player. A field that is listed starts from its initializer in the header, so MultiPlayerMode
  // is 2 until something sets another value. Ads may stay unset, as adControl() then falls back to
  // Adcontrol::instace.
  t.field("UseCars", &GameController::UseCars)
      .field("Test", &GameController::Test)
      .field("TestLevel", &GameController::TestLevel)
      .field("SM", &GameController::SM)
      .field("LevelsParent", &GameController::LevelsParent)
      .field("LCUIS", &GameController::LCUIS)
      .field("Skins", &GameController::Skins)
      .field("SPS", &GameController::SPS)
      .field("LobbyUI", &GameController::LobbyUI)
      .field("MenuCurrLevel", &GameController::MenuCurrLevel)
      .field("MenuNextLevel", &GameController::MenuNextLevel)
      .field("LevelFailCurrLevel", &GameController::LevelFailCurrLevel)
      .field("LevelFailNextLevel", &GameController::LevelFailNextLevel)
      .field("CoinText", &GameController::CoinText)
      .field("MultiPlayerMode", &GameController::MultiPlayerMode)
      .field("SearchBar", &GameController::SearchBar)
      .field("CountDownParent", &GameController::CountDownParent)
      .field("Slider_P1", &GameController::Slider_P1)
      .field("Slider_P2", &GameController::Slider_P2)
      .field("Slider_P3", &GameController::Slider_P3)
      .field("LevelEndObjects", &GameController::LevelEndObjects)
      .field("OnSearchCompleteEvents", &GameController::OnSearchCompleteEvents)
      .field("OnCountDownEndEvents", &GameController::OnCountDownEndEvents)
      .field("OnLevelCompleteEvents", &GameController::OnLevelCompleteEvents)
      .field("OnLevelFailEvents", &GameController::OnLevelFailEvents)
      .field("Ads", &GameController::Ads)
      .field("OnBonusLevel", &GameController::OnBonusLevel)
      .method("OnClickLevelStart", &GameController::OnClickLevelStart)
      .method("UpdateCoinUI", &GameController::UpdateCoinUI)
      .method("setGameMode", &GameController::setGameMode)
      .method("setStartMenu", &GameController::setStartMenu)
      .method("StartSearch", &GameController::StartSearch)
      .method("ShowPlayer", &GameController::ShowPlayer)
      .method("OnSearchComplete", &GameController::OnSearchComplete)
      .routine("ShowSearchBar", &GameController::ShowSearchBar)
      .routine("LevelCountDowner", &GameController::LevelCountDowner)
      .method("Player_Move", &GameController::Player_Move)
      .method("Player_Stop", &GameController::Player_Stop)
      .method("LevelComplete", &GameController::LevelComplete)
      .method("SaveLevelStats", &GameController::SaveLevelStats)
      .method("ShowResults", &GameController::ShowResults)
      .method("LevelFail", &GameController::LevelFail)
      .method("OnClickNextRace", &GameController::OnClickNextRace)
      .method("OnClickRetry", &GameController::OnClickRetry)
      .method("OnClickHomeButton", &GameController::OnClickHomeButton)
      .method("OnClickRateUs", &GameController::OnClickRateUs)
      .method("OnClickQuitYes", &GameController::OnClickQuitYes)
      .method("OnClickPauseGame", &GameController::OnClickPauseGame)
      .method("OnClickResumeGame", &GameController::OnClickResumeGame)
      .method("OnClickRewardPlayerCoins", &GameController::OnClickRewardPlayerCoins)
      .method("OnClickRewardSkipLevel", &GameController::OnClickRewardSkipLevel)
      .method("OnRewardComplete", &GameController::OnRewardComplete);
}

// Registers the lobby panel's entities and labels, which the controller reaches through its SPS
// field. The controller tests these references before it uses them, so an entry left unset costs
// that part of the lobby display but does not stop the search.
void SearchPlayerScript::describe(engine::TypeBuilder<SearchPlayerScript>& t) {
  // The seats fill in a fixed order. The player's car goes under _1P_CarsParent, the first
  // opponent to join uses _3P_P2 with _2P_CarsParent, and the second uses _3P_P3 with
  // _3P_CarsParent. Swapping two of these bindings would put a car beside another racer's name.
  t.field("ThreePlayer", &SearchPlayerScript::ThreePlayer)
      .field("_3P_P1", &SearchPlayerScript::_3P_P1)
      .field("_3P_P1_Name", &SearchPlayerScript::_3P_P1_Name)
      .field("_1P_CarsParent", &SearchPlayerScript::_1P_CarsParent)
      .field("_3P_P2", &SearchPlayerScript::_3P_P2)
      .field("_3P_P2_Name", &SearchPlayerScript::_3P_P2_Name)
      .field("_2P_CarsParent", &SearchPlayerScript::_2P_CarsParent)
      .field("_3P_P3", &SearchPlayerScript::_3P_P3)
      .field("_3P_CarsParent", &SearchPlayerScript::_3P_CarsParent)
      .field("_3P_P3_Name", &SearchPlayerScript::_3P_P3_Name);
}

}  // namespace game
