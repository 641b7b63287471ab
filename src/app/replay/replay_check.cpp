/*
 * Checks the replay before building the game, so a refused file costs no loading, then steps a
 * Player over the loaded game until it is done. Only the verdict goes to standard output, while
 * errors and warnings go to standard error.
 */
#include "app/replay/replay_check.h"

#include <iostream>

#include "app/headless_game.h"
#include "app/replay/player.h"
#include "app/replay/replay_source.h"

namespace app {

int checkReplay(const Options& options) {
  replay::OpenedReplay opened = replay::openReplay(options.replay, scenePathOf(options));
  if (!opened.ok) {
    std::cerr << "crashway: " << opened.error << '\n';
    return 2;
  }
  if (!opened.warning.empty()) std::cerr << "warning: " << opened.warning << '\n';
  HeadlessGame game(options);
  // The verdict is the output; of the game's log only the warnings are shown.
  game.runtime().log().setSink([](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Warning) std::cerr << "warning: " << line.text << '\n';
  });
  std::string errors;
  if (!game.load(errors)) {
    std::cerr << errors;
    return 2;
  }
  HeadlessKeys keys(game.device());
  // The replay is moved into the player, so `opened.replay` must not be read after this.
  replay::Player player(std::move(opened.replay), game.runtime(), keys);
  while (!player.done()) player.playFrame();
  std::cout << player.verdict() << std::endl;
  return player.divergence() ? 1 : 0;
}

}  // namespace app
