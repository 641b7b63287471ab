// The game's own scene: a reload into a level, the frames of a race against two opponents,
// and a whole race from the reload to the player's arrival, for every level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game_bench_world.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The reload that a menu choice or the next race asks for, and the frame after it, in which
// the level switches on and every component on it has its first frame.
void RealSceneReloadAndLevelOn(benchmark::State& state) {
  bench::GameBenchWorld w(3);
  if (!w.loadGameScene()) {
    state.SkipWithError("content/scene.json does not load");
    return;
  }
  const int level = static_cast<int>(state.range(0));
  w.frame();
  for (auto _ : state) {
    w.chooseVersusLevel(level);  // a bonus level may come up after a reload otherwise
    w.scene->requestReload(0);
    w.frame();
    w.frame();
  }
  state.counters["level_shown"] = w.shown(bench::GameBenchWorld::levelPath(level).c_str()) ? 1 : 0;
}
BENCHMARK(RealSceneReloadAndLevelOn)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond);

// Races level `level` against two opponents with the move control held until the player
// arrives, or for a minute of racing on a level where holding on meets the same hammer after
// every respawn (the counter "arrived" says which). Figures: the mean and worst cost of a race
// frame (game logic and physics: the headless world draws nothing), and how many times
// faster than real time the whole race ran, the reload, lobby and countdown included.
struct RaceFigures {
  bool started = false;
  bool finished = false;
  int frames = 0;
  double raceMs = 0.0;
  double worstFrameMs = 0.0;
  double wholeMs = 0.0;
  double gameSeconds = 0.0;
};

RaceFigures raceOnce(bench::GameBenchWorld& w, int level) {
  RaceFigures f;
  const double gameStart = w.scene->time().realTime;
  const auto wholeStart = Clock::now();
  game::PlayerScript* player = w.startVersusRace(level);
  if (!player) return f;
  f.started = true;
  for (int i = 0; i < 60 * 60 && !player->RaceFinished; ++i) {
    const auto start = Clock::now();
    w.raceFrame(*player);
    const double ms = msSince(start);
    f.raceMs += ms;
    f.worstFrameMs = std::max(f.worstFrameMs, ms);
    ++f.frames;
  }
  f.wholeMs = msSince(wholeStart);
  f.finished = player->RaceFinished;
  f.gameSeconds = w.scene->time().realTime - gameStart;
  return f;
}

void VersusRace(benchmark::State& state) {
  bench::GameBenchWorld w(11);
  if (!w.loadGameScene()) {
    state.SkipWithError("content/scene.json does not load");
    return;
  }
  w.frame();
  const int level = static_cast<int>(state.range(0));
  RaceFigures total;
  for (auto _ : state) {
    const RaceFigures f = raceOnce(w, level);
    if (!f.started) {
      state.SkipWithError("the race screen never came up");
      return;
    }
    total.finished = f.finished;
    total.frames += f.frames;
    total.raceMs += f.raceMs;
    total.wholeMs += f.wholeMs;
    total.gameSeconds += f.gameSeconds;
    total.worstFrameMs = std::max(total.worstFrameMs, f.worstFrameMs);
  }
  state.counters["frame_ms"] = total.raceMs / total.frames;
  state.counters["worst_frame_ms"] = total.worstFrameMs;
  state.counters["arrived"] = total.finished ? 1 : 0;
  state.counters["race_s"] = total.frames / 60.0;
  state.counters["x_real_time"] = total.gameSeconds * 1000.0 / total.wholeMs;
}
BENCHMARK(VersusRace)->DenseRange(0, 59, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
