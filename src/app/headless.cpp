/*
 * Plays the game without a window, frame by frame, until the time, the race count or a quit
 * request ends the run. A campaign is handed over whole; otherwise either the bot or the timed
 * script acts just before each frame. Outside a campaign the exit code is 2 for a script that
 * cannot be used, 1 for a scene that fails to load and 0 for a finished run.
 */
#include "app/headless.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <optional>

#include "app/autoplay/autoplayer.h"
#include "app/autoplay/campaign.h"
#include "app/headless_game.h"
#include "app/script.h"

namespace app {

namespace {

class HeadlessKeys final : public ScriptKeys {
 public:
  explicit HeadlessKeys(engine::HeadlessDevice& device) : device_(device) {}
  void pressBack() override { device_.pressBack(); }
  void setKeyHeld(engine::Key key, bool held) override { device_.setKeyHeld(key, held); }

 private:
  engine::HeadlessDevice& device_;
};

}  // namespace

int runHeadless(const Options& options) {
  if (options.campaign) return runCampaign(options);
  ScriptParse script;
  if (!readScriptOption(options.script, script)) return 2;
  HeadlessGame game(options);
  Runtime& runtime = game.runtime();
  // The sink goes in before the scene loads, so lines logged during loading are printed too.
  runtime.log().setSink([](const engine::LogLine& line) {
    std::cout << (line.level == engine::LogLevel::Warning ? "warning: " : "") << line.text << '\n';
  });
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
  // Rounded, not truncated: the float frame time lies slightly above 1/60, so 10 s divides to
  // about 599.99997 frames, which must count as 600.
  const long frames =
      untilRaces ? std::numeric_limits<long>::max() : std::lround(options.seconds / HeadlessGame::kFrameTime);
  for (long i = 0; i < frames && !game.device().quitRequested(); ++i) {
    if (bot) {
      bot->step(game.scene());
      if (options.races && bot->races().size() >= static_cast<std::size_t>(*options.races)) break;
    } else {
      player.play(static_cast<double>(i) * HeadlessGame::kFrameTime, game.scene(), keys, runtime.ads());
    }
    game.frame();
  }
  std::cout.flush();
  return 0;
}

}  // namespace app
