/*
 * Pairs each menu component class with the name it is registered under, all in one function that
 * fills the registry it is given. The strings stand apart from the class names, so a class can be
 * renamed in code while scene files go on using its registered name.
 */
#include "menus/register_menus.h"

#include "menus/back_button_action_controller.h"
#include "menus/coin_balance_label.h"
#include "menus/first_run_seed.h"
#include "menus/game_settings.h"
#include "menus/on_enable_disable_events.h"
#include "menus/open_links.h"
#include "menus/pause_watch.h"
#include "menus/scene_load_visibility.h"

namespace game {

void registerMenus(engine::Registry& registry) {
  registry.add<BackButtonActionController>("BackButtonActionController");
  // This type and the next four share one header, scene_load_visibility.h.
  registry.add<ShowStartMenuOrNot>("ShowStartMenuOrNot");
  registry.add<ShowMainMenuOrNot>("ShowMainMenuOrNot");
  registry.add<ShowCanvasOnStart>("ShowCanvasOnStart");
  registry.add<TurnOffIfBonusLevel>("TurnOffIfBonusLevel");
  registry.add<TurnOnSinglePlayer>("TurnOnSinglePlayer");
  registry.add<OnEnableDisableEvents>("OnEnableDisableEvents");
  registry.add<OpenLinks>("OpenLinks");
  registry.add<OpenURL>("OpenURL");
  registry.add<GameSettings>("GameSettings");
  registry.add<PauseWatch>("PauseWatch");
  registry.add<CoinBalanceLabel>("CoinBalanceLabel");
  registry.add<FirstRunSeed>("FirstRunSeed");
}

}  // namespace game
