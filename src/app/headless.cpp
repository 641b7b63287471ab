#include "app/headless.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <iostream>
#include <limits>
#include <optional>

#include "app/autoplay/autoplayer.h"
#include "app/autoplay/campaign.h"
#include "app/console_log.h"
#include "app/headless_game.h"
#include "app/replay/replay_check.h"
#include "app/script.h"
#include "flow/game_controller.h"
#include "racers/player_script.h"
#include "results/level_complete_ui_script.h"
#include "state/game_state.h"
#include "state/saved_progress.h"
#include "app/stop_signals.h"

namespace app {

namespace {

std::string whatRan(const Options& o) {
  std::string what = o.autoplay ? "autoplay (" + o.mode + ")" : o.script.empty() ? "no script" : "script " + o.script;
  if (o.level) what += " on level " + std::to_string(*o.level) + " (" + o.mode + ")";
  return what;
}

// Where the game stands at the end of a run without the bot: the menu, or the level and how
// far its race came.
std::string whereTheGameStands() {
  const game::GameController* gc = game::GameController::instance.get();
  if (!gc || game::GameState::GameMode == -1) return "on the start menu";
  std::string where = (gc->BonusLevel ? "bonus level of level " : "level ") + std::to_string(gc->TempLevel + 1);
  const engine::Entity* player = gc->Player.get();
  const auto* racer = player ? player->get<game::PlayerScript>() : nullptr;
  if (gc->LCUIS && gc->LCUIS->entity().activeInHierarchy()) return where + " finished, results showing";
  if (racer && racer->RaceFinished) return where + " finished";
  return where + " under way";
}

// The one line a headless run ends with, so that whoever ran it sees that it worked.
std::string summary(const Options& o, long frames, const Autoplayer* bot, engine::Preferences& prefs) {
  std::ostringstream line;
  line << "Headless run: " << whatRan(o) << ", " << std::fixed << std::setprecision(1)
       << static_cast<double>(frames) * HeadlessGame::kFrameTime << " s of game frames: ";
  if (bot) {
    line << "won " << bot->racesWon() << " of " << bot->racesPlayed() << " races";
  } else {
    line << whereTheGameStands();
  }
  line << "; " << prefs.getInt(game::progress::kCoins, 0) << " coins saved";
  return line.str();
}

}  // namespace

int runHeadless(const Options& options) {
  StopSignals stop;
  if (options.campaign) return runCampaign(options, stop);
  if (!options.replay.empty()) return checkReplay(options);
  ScriptParse script;
  if (!readScriptOption(options.script, script)) return 2;
  HeadlessGame game(options);
  Runtime& runtime = game.runtime();
  runtime.log().setSink(consoleSink(options.verbose));
  // Headless runs have no player to watch an ad to its end: every ad counts as watched,
  // unless a script says how each one ends.
  if (options.script.empty()) runtime.ads().setAutoOutcome(engine::AdResult::Finished);
  ScriptPlayer player(std::move(script.actions));
  HeadlessKeys keys(game.device());
  std::optional<Autoplayer> bot;
  if (options.autoplay) {
    bot.emplace(options.mode == "versus", Autoplayer::AfterRace::NextRaceOrRetry);
    bot->setOnRace([](const RaceRecord& r) { std::cout << "Autoplay race: " << raceRow(r) << '\n'; });
  }

  std::string errors;
  if (!game.load(errors)) {
    std::cerr << errors;
    return 1;
  }
  // A count of races alone runs until the bot has played them.
  const bool untilRaces = options.races && !options.secondsGiven;
  const long frames =
      untilRaces ? std::numeric_limits<long>::max() : std::lround(options.seconds / HeadlessGame::kFrameTime);
  long i = 0;
  for (; i < frames && !game.device().quitRequested() && !stop.requested(); ++i) {
    if (bot) {
      bot->step(game.scene());
      if (options.races && bot->racesPlayed() >= static_cast<std::size_t>(*options.races)) break;
    } else {
      player.play(static_cast<double>(i) * HeadlessGame::kFrameTime, game.scene(), keys, runtime.ads());
    }
    game.frame();
  }
  std::cout << summary(options, i, bot ? &*bot : nullptr, runtime.prefs()) << std::endl;
  return 0;
}

}  // namespace app
