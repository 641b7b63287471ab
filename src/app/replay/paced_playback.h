#pragma once
// A replay watched in the window: its recorded frames run as real time passes, at 1, 2 or 4
// times their pace, each with its recorded length, so that the race plays as it was played.
#include "app/replay/player.h"

namespace app::replay {

class PacedPlayback {
 public:
  PacedPlayback(Replay replay, Runtime& runtime, ScriptKeys& keys) : player_(std::move(replay), runtime, keys) {}

  // 1, 2 or 4; anything else leaves the speed as it is.
  void setSpeed(int times) {
    if (times == 1 || times == 2 || times == 4) speed_ = times;
  }
  int speed() const { return speed_; }
  // Runs every recorded frame that falls due in `realSeconds` more of real time.
  void advance(double realSeconds);
  const Player& player() const { return player_; }

 private:
  Player player_;
  int speed_ = 1;
  double owed_ = 0.0;  // seconds of the replay due and not yet run
};

}  // namespace app::replay
