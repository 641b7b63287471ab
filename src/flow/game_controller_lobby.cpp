// The lobby between the level start and the race: the search bar, the opponents "found" in
// the three-racer lobby, and the four-step countdown that starts the opponents.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "flow/level_script.h"
#include "flow/search_player_script.h"
#include "garage/catalogue_lookup.h"
#include "racers/car_player_script.h"
#include "racers/player_script.h"
#include "results/level_complete_ui_script.h"
#include "state/saved_progress.h"

namespace game {

namespace {
// One step is shown every 0.025 s (SearchBarWFS), so the 81 steps to a full bar take about 2 s,
// and the 0.45 s delay before OnSearchComplete comes on top.
constexpr float kSearchStep = 0.0125f;
constexpr float kCountdownScale = 1.5f;
// Used both as the length of the scale tween and as the wait between steps, so each step finishes
// growing as the next one replaces it. Four steps take 2 s.
constexpr float kCountdownStepSeconds = 0.5f;
const engine::Vec3 kLobbyCarEuler(0.0f, -1.5f, 0.0f);

void setText(engine::RichText* label, const std::string& text) {
  if (label) label->setText(text);
}
void switchOn(engine::Entity* e) {
  if (e) e->setActive(true);
}
}  // namespace

// Opens the lobby and hands over to ShowSearchBar. Sliders and seats are set up only when
// MultiPlayerMode is 3; in other modes just the panel, the level labels and the bar are used.
void GameController::StartSearch() {
  RaceSession::current().moveTo(RacePhase::Lobby);
  if (LCUIS) {
    // TempLevel is one below the number shown: 4 reads as "5".
    const std::string shown = std::to_string(TempLevel + 1);
    if (LCUIS->CurrentLevel) LCUIS->CurrentLevel->setText(shown);
    if (LCUIS->NextLevel) LCUIS->NextLevel->setText(shown);
  }
  switchOn(LobbyUI.get());
  if (SPS) switchOn(&SPS->entity());
  if (MultiPlayerMode == 3) {
    if (SPS) {
      switchOn(SPS->ThreePlayer.get());
      switchOn(SPS->_3P_P1.get());
      setText(SPS->_3P_P1_Name.get(), "Player");
    }
    // Counts the player in. ShowPlayer seats the first opponent only when this is 1 and the second
    // only when it is 2, so the increment must come before the search bar starts running.
    ++PlayersEnabled;
    for (auto* slider : {Slider_P1.get(), Slider_P2.get(), Slider_P3.get()})
      if (slider) switchOn(&slider->entity());
    // The player takes the second slider and the two opponents take the first and third.
    if (LevelScript* level = currentLevel()) {
      if (auto* player = level->Player ? level->Player->get<PlayerScript>() : nullptr) player->AssignedSlider = Slider_P2;
      if (level->AIP1_PlayerScript) level->AIP1_PlayerScript->AssignedSlider = Slider_P1;
      if (level->AIP2_PlayerScript) level->AIP2_PlayerScript->AssignedSlider = Slider_P3;
    }
  }
  startRoutine("ShowSearchBar");
}

engine::Routine GameController::ShowSearchBar() {
  // The bar is a single-precision fill: 80 steps of 0.0125 leave it a hair below 1 and the
  // 81st is clamped to exactly 1, which is when the search is found complete.
  float fill = 0.0f;
  // Reads the fill back after setting it, so the loop works with the clamped value. Without a bar,
  // std::min does the clamping and the search still ends.
  auto show = [&] {
    if (SearchBar) SearchBar->setFillAmount(fill);
    fill = SearchBar ? SearchBar->fillAmount() : std::min(fill, 1.0f);
  };
  show();
  if (SPS && Skins) {
    const int carId = scene().prefs().getInt(progress::kCurrentSelectedCar, 0);
    if (const MyCars* car = carOrFirst(*Skins, carId, log())) {
      showLobbyCar(*car, SPS->_1P_CarsParent.get());
    }
  }
  // A bonus level or game mode 0 has no opponents to look for, so the countdown starts at once
  // with the bar at zero. The player's car is already on show, because this test comes after it.
  if (BonusLevel || GameMode == 0) {
    OnSearchComplete();
    co_return;
  }
  fill += kSearchStep;
  show();
  co_await SearchBarWFS;
  for (;;) {
    if (MultiPlayerMode == 3) {
      // Steps are 1.25 apart on this scale, so each mark is hit by exactly one step: the 32nd
      // gives 40 and the 64th gives 80. A different kSearchStep could skip a mark or hit it twice,
      // and so change how many opponents join.
      const float r = std::nearbyint(fill * 100.0f);  // rounds halves to even
      if (r == 40.0f || r == 80.0f) ShowPlayer();
    }
    // The exact comparison relies on the clamp in show: an unclamped sum would jump from just
    // under 1 to about 1.0125 and miss it.
    if (fill == 1.0f) {
      invoke("OnSearchComplete", 0.45f);
      stopRoutine("ShowSearchBar");
    }
    fill += kSearchStep;
    show();
    co_await SearchBarWFS;
  }
}

// Draws from a shortened range and then shifts the result past the excluded entries. With count
// 10, the player on 3 and an opponent on 5, the draw is 0 to 6: a 3 becomes 4, and a 4 becomes 5
// and then 6.
int GameController::drawOpponent(int count) const {
  // The upper bound is exclusive: the last entry is never drawn as an opponent.
  const int last = count - 1;
  // Nor the player's own car, nor a car an opponent already drives, while another one is left
  // to draw; when too few are left, the player's car stays the first one kept out.
  std::vector<int> avoid;
  // Only cars are compared with the player's choice; when skins are used, just the opponents
  // already seated are avoided.
  if (UseCars) avoid.push_back(scene().prefs().getInt(progress::kCurrentSelectedCar, 0));
  avoid.insert(avoid.end(), lobbyOpponents_.begin(), lobbyOpponents_.end());
  std::vector<int> kept;
  for (int entry : avoid) {
    const bool drawable = entry >= 0 && entry < last;
    const bool seen = std::find(kept.begin(), kept.end(), entry) != kept.end();
    // Keeps at least one entry drawable. With count 3 only 0 and 1 can be drawn, so a single entry
    // is kept out and the other remains.
    if (drawable && !seen && static_cast<int>(kept.size()) + 1 < last) kept.push_back(entry);
  }
  // The shift below needs ascending order. With 5 before 3, a draw of 4 would pass the 5, then
  // step over 3 and land on 5, an excluded entry.
  std::sort(kept.begin(), kept.end());
  // A draw over the entries left, stepped past each one kept out.
  int n = scene().random().range(0, last - static_cast<int>(kept.size()));
  for (int entry : kept)
    if (n >= entry) ++n;
  return n;
}

// Seats one opponent per call; ShowSearchBar calls it at 40 and 80 percent.
void GameController::ShowPlayer() {
  if (!Skins) return;
  const int count = static_cast<int>(UseCars ? Skins->AvailableCars.size() : Skins->AvailableSkins.size());
  const int n = drawOpponent(count);
  if (MultiPlayerMode != 3) return;
  if (count == 0) {
    log().warning("The catalogue is empty: no opponent can join the lobby");
    return;
  }
  const std::string name = UseCars ? Skins->AvailableCars[static_cast<std::size_t>(n)].name
                                   : Skins->AvailableSkins[static_cast<std::size_t>(n)].name;
  // The second opponent. Its entry goes to P2Skin and the first opponent's to P3Skin, which
  // LevelScript::SetAISkins gives to AIP1 and AIP2 in that order.
  if (PlayersEnabled == 2) {
    if (SPS) {
      switchOn(SPS->_3P_P3.get());
      setText(SPS->_3P_P3_Name.get(), name);
    }
    P2Skin = n;
    lobbyOpponents_.push_back(n);
    if (UseCars) SetCarForCharacterSelection(SPS ? SPS->_3P_CarsParent.get() : nullptr, n);
    else SetSkin(SPS ? SPS->_3P_P3.get() : nullptr, n);
    PlayersEnabled = 3;
    return;
  }
  if (PlayersEnabled == 1) {
    if (SPS) {
      switchOn(SPS->_3P_P2.get());
      setText(SPS->_3P_P2_Name.get(), name);
    }
    P3Skin = n;
    lobbyOpponents_.push_back(n);
    if (UseCars) SetCarForCharacterSelection(SPS ? SPS->_2P_CarsParent.get() : nullptr, n);
    else SetSkin(SPS ? SPS->_3P_P2.get() : nullptr, n);
    PlayersEnabled = 2;
  }
}

// Also adds the car's name to the results screen's Names, so a call has an effect beyond the lobby
// display.
void GameController::SetCarForCharacterSelection(engine::Entity* Parent, int CarNumber) {
  if (!Skins) return;
  const MyCars* car = carOrFirst(*Skins, CarNumber, log());
  if (!car) return;
  showLobbyCar(*car, Parent);
  if (LCUIS) LCUIS->Names.push_back(car->name);
}

void GameController::showLobbyCar(const MyCars& car, engine::Entity* parent) {
  engine::Entity* shown = scene().instantiate(car.CarPrefab, parent);
  if (!shown) return;
  shown->setActive(true);
  shown->setLocalEuler(kLobbyCarEuler);
  shown->setLocalPosition(engine::Vec3(0.0f));
  if (auto* body = shown->get<CarPlayerScript>()) body->OnRagDollStart.invoke();
}

// Dresses the entity already in the seat, where the car variant instantiates a new one.
void GameController::SetSkin(engine::Entity* P, int i) {
  if (!Skins) return;
  const MyChar* skin = skinOrFirst(*Skins, i, log());
  if (!skin) return;
  dressWithSkin(P, *skin, log());
  if (LCUIS) LCUIS->Names.push_back(skin->name);
}

// Reached directly when there is no search, or through the delayed invoke when the bar is full.
// The level is dressed here because P2Skin and P3Skin are settled by now. Without a level the
// countdown still runs.
void GameController::OnSearchComplete() {
  LevelScript* level = currentLevel();
  if (level) {
    level->SetAISkins();
    if (level->AIParent) level->AIParent->setActive(MultiPlayerMode != 1);
  } else {
    log().warning("No level to dress when the search completes");
  }
  RaceSession::current().moveTo(RacePhase::Countdown);
  startRoutine("LevelCountDowner");
  OnSearchCompleteEvents.invoke();
}

// Shows the children of CountDownParent one at a time and then starts the race. With fewer than
// four children the countdown is shorter, and with no parent the race starts straight away.
engine::Routine GameController::LevelCountDowner() {
  engine::Entity* parent = CountDownParent.get();
  const std::size_t steps = parent ? std::min<std::size_t>(parent->childCount(), 4) : 0;
  if (steps < 4) log().warning("CountDownParent needs four children; the countdown shows " + std::to_string(steps));
  engine::EntityRef previous;
  for (std::size_t i = 0; i < steps; ++i) {
    engine::EntityRef shown(parent->child(i));
    if (previous) previous->setActive(false);
    if (shown) {
      shown->setActive(true);
      scene().tweens().scale(*shown, engine::Vec3(kCountdownScale), kCountdownStepSeconds);
    }
    co_await engine::WaitSeconds{kCountdownStepSeconds};
    previous = shown;
  }
  if (previous) previous->setActive(false);
  // The phase changes before the opponents start and before the listeners run, so both already
  // find the session in Racing.
  RaceSession::current().moveTo(RacePhase::Racing);
  if (LevelScript* level = currentLevel()) level->StartAIMovement();
  OnCountDownEndEvents.invoke();
}

}  // namespace game
