/*
 * Holds the process's single race session and the phase changes that pausing defers.
 */
#include "state/race_session.h"

namespace game {

RaceSession& RaceSession::current() {
  static RaceSession session;
  return session;
}

void RaceSession::beginScene() {
  phase = RacePhase::Menu;
  chosenBy = LevelChoice::Stored;
  crashes = 0;
  coins = 0;
  finishingOrder.clear();
}

void RaceSession::moveTo(RacePhase next) {
  // A move while paused changes only where resume leads: pause in Racing, moveTo(Results), and
  // resume enters Results.
  if (paused()) pausedFrom_ = next;
  else phase = next;
}

void RaceSession::pause() {
  if (paused()) return;
  pausedFrom_ = phase;
  phase = RacePhase::Paused;
}

void RaceSession::resume() {
  if (paused()) phase = pausedFrom_;
}

}  // namespace game
