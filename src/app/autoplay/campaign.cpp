#include "app/autoplay/campaign.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/autoplay/autoplayer.h"
#include "app/replay/input_notes.h"
#include "app/headless_game.h"
#include "app/stop_signals.h"
#include "app/throwaway_folder.h"
#include "engine/core/log.h"
#include "state/saved_progress.h"

namespace app {

namespace {

// Longest a level may take from the bot's mode choice to its outcome before the run counts as
// broken: the bot leaves a race itself after 300 s.
constexpr double kLevelLimit = 360.0;

int playCampaign(const Options& options, const StopSignals& stop) {
  ThrowawayFolder folder;
  if (folder.path().empty()) {
    std::cerr << "crashway: " << folder.problem() << "\n";
    return 1;
  }
  Options throwaway = options;
  throwaway.prefs = (folder.path() / "progress.db").string();
  HeadlessGame game(throwaway);
  int warnings = 0;
  // The table is the campaign's output; of the game's log only the warnings are shown.
  game.runtime().log().setSink([&warnings](const engine::LogLine& line) {
    if (line.level != engine::LogLevel::Warning) return;
    ++warnings;
    std::cerr << "warning: " << line.text << '\n';
  });
  game.runtime().ads().setAutoOutcome(engine::AdResult::Finished);
  std::string errors;
  if (!game.load(errors)) {
    std::cerr << errors;
    return 1;
  }

  const bool versus = options.mode == "versus";
  const int from = options.campaign->first;
  const int count = options.campaign->second - from + 1;
  const char* key = versus ? game::progress::kLevelsCompletedMulti : game::progress::kLevelsCompleted;
  engine::Preferences& prefs = game.runtime().prefs();
  Autoplayer bot(versus, Autoplayer::AfterRace::Home);
  bool sound = true;
  // The next level to play is the one after the races so far; a click the game did not take
  // is tried again with the same count.
  bot.setBeforeStart([&] {
    const int played = static_cast<int>(bot.racesPlayed());
    if (played >= count) return false;
    replay::setProgress(game.scene(), key, from + played);
    prefs.save();
    return true;
  });
  bot.setOnRace([&](const RaceRecord& r) {
    std::cout << raceRow(r) << std::endl;
    const int asked = from + static_cast<int>(bot.racesPlayed()) - 1;
    if (r.bonus || r.level != asked) {
      std::cerr << "crashway: the campaign asked for level " << asked << " and the game started "
                << (r.bonus ? "bonus level " : "level ") << r.level << "\n";
      sound = false;
    }
  });

  std::cout << raceHeading() << std::endl;
  const long levelFrames = static_cast<long>(kLevelLimit / HeadlessGame::kFrameTime);
  long framesThisLevel = 0;
  std::size_t done = 0;
  while (sound && done < static_cast<std::size_t>(count)) {
    if (stop.requested()) {
      std::cerr << "crashway: the campaign was stopped by a signal at level " << from + static_cast<int>(done) << "\n";
      sound = false;
      break;
    }
    bot.step(game.scene());
    game.frame();
    if (bot.racesPlayed() != done) {
      done = bot.racesPlayed();
      framesThisLevel = 0;
    } else if (++framesThisLevel > levelFrames) {
      std::cerr << "crashway: level " << from + static_cast<int>(done) << " came to no end in "
                << kLevelLimit << " s\n";
      sound = false;
    }
  }
  std::cout << "won " << bot.racesWon() << " of " << bot.racesPlayed() << std::endl;
  if (warnings) std::cerr << warnings << " warnings in the game's log\n";
  return sound ? 0 : 1;
}

}  // namespace

// A file-system error on the way is a message, like every other fault of the run.
int runCampaign(const Options& options, const StopSignals& stop) {
  try {
    return playCampaign(options, stop);
  } catch (const std::exception& error) {
    std::cerr << "crashway: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace app
