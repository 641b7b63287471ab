/*
 * Gathers the race's state from three sources into one plain copy: the active racers in the scene,
 * the current race session with the global game state, and the saved progress. The copy holds no
 * pointers into the scene, so it can outlive it.
 */
#include "app/replay/race_view.h"

#include "engine/objects/entity.h"
#include "engine/scene/scene.h"
#include "engine/prefs/preferences.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"
#include "state/game_state.h"
#include "state/race_session.h"
#include "state/saved_progress.h"

namespace app::replay {

RaceView viewRace(const engine::Scene& scene) {
  RaceView v;
  for (const auto& root : scene.roots()) {
    if (!root->activeInHierarchy()) continue;
    for (const game::PlayerScript* racer : root->getInChildren<game::PlayerScript>()) {
      // The root being active says nothing about the racer below it, so its own state is checked
      // too.
      if (!racer->enabled() || !racer->entity().activeInHierarchy()) continue;
      RacerView r;
      r.name = racer->Name;
      // A racer without a path follower keeps distance 0.
      if (const game::PathFollower* pf = racer->PF.get()) r.distance = pf->distanceTravelled;
      r.position = racer->entity().position();
      r.canMove = racer->CanMove;
      r.finished = racer->RaceFinished;
      r.climbing = racer->Climbing;
      r.careWalk = racer->CareWalk;
      v.racers.push_back(std::move(r));
    }
  }
  const game::RaceSession& race = game::RaceSession::current();
  v.playerCrashes = race.crashes;
  v.coinsGathered = race.coins;
  v.coinBalance = scene.prefs().getInt(game::progress::kCoins, 0);
  v.phase = static_cast<int>(race.phase);
  v.gameMode = race.mode;
  v.bonus = race.bonus();
  // Normal and bonus levels are numbered apart, so the number means something just together with
  // the bonus flag.
  v.level = v.bonus ? race.bonusLevel : race.level;
  v.finishingOrder = race.finishingOrder;
  v.startMenu = game::GameState::StartMenu;
  v.rewardType = race.rewardType;
  v.rewardPending = race.rewardPending;
  v.timeScale = scene.time().timeScale;
  v.playerCar = scene.prefs().getInt(game::progress::kCurrentSelectedCar, 0);
  v.opponentSkins[0] = game::GameState::P2Skin;
  v.opponentSkins[1] = game::GameState::P3Skin;
  return v;
}

}  // namespace app::replay
