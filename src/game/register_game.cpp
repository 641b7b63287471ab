/*
 * Passes one registry through the register function of each component group, from race flow to
 * presentation. A new group has to be added to this chain for its components to be entered here.
 */
#include "game/register_game.h"

#include "ads/register_ads.h"
#include "flow/register_flow.h"
#include "garage/register_garage.h"
#include "menus/register_menus.h"
#include "presentation/register_presentation.h"
#include "racers/coins.h"
#include "racers/hazards/register_hazards.h"
#include "racers/register_racers.h"
#include "results/register_results.h"

namespace game {

void registerGameComponents(engine::Registry& registry) {
  registerFlow(registry);
  registerRacers(registry);
  registerCoins(registry);
  registerHazards(registry);
  registerGarage(registry);
  registerResults(registry);
  registerAds(registry);
  registerMenus(registry);
  registerPresentation(registry);
}

}  // namespace game
