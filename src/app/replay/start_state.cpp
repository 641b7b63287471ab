/*
 * Copies the state a race starts from out of the game's statics, random source, clock and ads, and
 * puts it back. The two functions mirror each other, so a field added to one belongs in the other
 * too. The saved-progress entries in StartState are neither filled nor used here.
 */
#include "app/replay/start_state.h"

#include "engine/ads/simulated_ad_service.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "garage/car_shop_script.h"
#include "state/game_state.h"
#include "state/race_session.h"

namespace app::replay {

StartState captureStart(const engine::Scene& scene, const engine::Random& random, const engine::SimulatedAdService& ads) {
  const game::RaceSession& race = game::RaceSession::current();
  StartState s;
  // The values are matched to SessionState by position, so they must follow the order of its
  // members; two ints swapped would still compile.
  s.session = {static_cast<int>(race.phase), race.mode,   race.level,          static_cast<int>(race.chosenBy),
               race.bonusLevel,              race.nextStartNormal, race.crashes, race.coins,
               race.finishingOrder,          race.rewardType,      race.rewardPending};
  s.p2Skin = game::GameState::P2Skin;
  s.p3Skin = game::GameState::P3Skin;
  s.startMenu = game::GameState::StartMenu;
  s.shopSelectedCar = game::CarShopScript::CurrentSelectedCar;
  s.randomSeed = random.seedValue();
  s.randomDrawn = random.drawn();
  s.time = scene.time();
  s.ads = ads.moment();
  return s;
}

bool restoreStart(const StartState& s, engine::Scene& scene, engine::Random& random, engine::SimulatedAdService& ads,
                  std::string& error) {
  // The ads come first because they are the one part that can refuse. On failure the race session,
  // the statics, the random draws and the clock are still untouched.
  if (!ads.resume(s.ads)) {
    error = "its ads do not fit this game's ad placements";
    return false;
  }
  game::RaceSession& race = game::RaceSession::current();
  // The reset must come before the assignments, or it would undo them.
  race.reset();
  race.phase = static_cast<game::RacePhase>(s.session.phase);
  race.mode = s.session.mode;
  race.level = s.session.level;
  race.chosenBy = static_cast<game::LevelChoice>(s.session.chosenBy);
  race.bonusLevel = s.session.bonusLevel;
  race.nextStartNormal = s.session.nextStartNormal;
  race.crashes = s.session.crashes;
  race.coins = s.session.coins;
  race.finishingOrder = s.session.finishingOrder;
  race.rewardType = s.session.rewardType;
  race.rewardPending = s.session.rewardPending;
  game::GameState::P2Skin = s.p2Skin;
  game::GameState::P3Skin = s.p3Skin;
  game::GameState::StartMenu = s.startMenu;
  game::CarShopScript::CurrentSelectedCar = s.shopSelectedCar;
  random.resume(s.randomSeed, s.randomDrawn);
  scene.time() = s.time;
  return true;
}

}  // namespace app::replay
