// Verifying a replay headless: the bot plays level L once, solo (ReplayVerify) or against the
// two opponents (ReplayVerifyVersus), and records it; each iteration
// then plays that replay back on a fresh game and checks every digest. The time is the
// playback alone (the game's start-up is StartUpToFirstFrame's); `race_s` is the recorded
// race's length from the start menu to the click that leaves its results, `ms_per_min` the
// playback's time scaled to a minute of such racing, `file_kB` the file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/autoplay/autoplayer.h"
#include "app/headless_game.h"
#include "app/options.h"
#include "app/replay/input_notes.h"
#include "app/replay/player.h"
#include "app/replay/replay_file.h"
#include "state/saved_progress.h"

namespace {

namespace fs = std::filesystem;

// The bot's race on `level`, solo or against the two opponents, recorded into `folder`; the
// replay's file, or empty.
std::string recordRace(int level, bool versus, const fs::path& folder) {
  app::Options options;
  options.headless = true;
  options.seed = 1;
  options.prefs = (folder / "progress.db").string();
  options.recordDir = folder.string();
  {
    app::HeadlessGame game(options);
    game.runtime().ads().setAutoOutcome(engine::AdResult::Finished);
    std::string errors;
    if (!game.load(errors)) return "";
    // heard by the recording
    app::replay::setProgress(game.scene(), versus ? game::progress::kLevelsCompletedMulti : game::progress::kLevelsCompleted,
                             level);
    app::Autoplayer bot(versus, app::Autoplayer::AfterRace::Home);
    bool home = false;
    bot.setBeforeStart([&] {  // back on the start menu after its race, the bot stops there
      home = !bot.races().empty();
      return !home;
    });
    for (long frame = 0; frame < 60L * 400 && !home; ++frame) {
      bot.step(game.scene());
      game.frame();
    }
  }
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".replay") return entry.path().string();
  return "";
}

void verifyReplay(benchmark::State& state, bool versus) {
  const fs::path folder = fs::temp_directory_path() / ("crashway_bench_replay_" + std::to_string(state.range(0)) +
                                                       (versus ? "_versus" : ""));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string file = recordRace(static_cast<int>(state.range(0)), versus, folder);
  auto read = app::replay::readReplayFile(file);
  if (!read.replay || read.replay->races.empty()) {
    state.SkipWithError(("no replay recorded: " + read.error).c_str());
    return;
  }
  double raceSeconds = 0.0;
  for (float f : read.replay->races[0].frameLengths) raceSeconds += f;
  app::Options options;
  options.headless = true;
  options.replay = file;
  bool matched = true;
  double played = 0.0;
  for (auto _ : state) {
    app::HeadlessGame game(options);
    std::string errors;
    if (!game.load(errors)) {
      state.SkipWithError(errors.c_str());
      break;
    }
    app::HeadlessKeys keys(game.device());
    const auto start = std::chrono::steady_clock::now();
    app::replay::Player player(*read.replay, game.runtime(), keys);
    while (!player.done()) player.playFrame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    played += seconds;
    matched = matched && !player.divergence();
  }
  state.counters["race_s"] = raceSeconds;
  if (state.iterations() > 0 && raceSeconds > 0.0)
    state.counters["ms_per_min"] = played / static_cast<double>(state.iterations()) * 1000.0 * 60.0 / raceSeconds;
  state.counters["file_kB"] = static_cast<double>(fs::file_size(file)) / 1000.0;
  state.counters["matched"] = matched ? 1 : 0;
  fs::remove_all(folder);
}
void ReplayVerify(benchmark::State& state) { verifyReplay(state, false); }
void ReplayVerifyVersus(benchmark::State& state) { verifyReplay(state, true); }
BENCHMARK(ReplayVerify)->Arg(0)->Arg(20)->Arg(40)->Arg(55)->Arg(58)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(ReplayVerifyVersus)->Arg(40)->Arg(58)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace
