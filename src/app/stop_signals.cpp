#include "app/stop_signals.h"

#include <signal.h>

#include <csignal>
#include <iterator>

namespace app {
namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t stopRequested = 0;
struct sigaction previous[std::size(kStopSignals)];

extern "C" void noteStop(int) { stopRequested = 1; }

}  // namespace

StopSignals::StopSignals() {
  stopRequested = 0;
  struct sigaction note {};
  note.sa_handler = noteStop;
  note.sa_flags = SA_RESETHAND;  // a second one ends the game at once, should the first way out hang
  sigemptyset(&note.sa_mask);
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &note, &previous[i]);
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &previous[i], nullptr);
}

bool StopSignals::requested() const { return stopRequested != 0; }

}  // namespace app
