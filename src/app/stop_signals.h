#pragma once
// The signals by which a machine or a player asks a running game to end (SIGTERM at shutdown,
// SIGINT from Ctrl-C, SIGHUP when the terminal goes): they are noted here, and the frame loop
// ends at its next frame through the same way out as closing the window or the end of
// --seconds, so that the progress file is closed properly and an unsaved change is reported.
namespace app {

class StopSignals {
 public:
  // Catches the three signals until the object goes, when their previous handling returns.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Whether one of them has arrived since the object was made.
  bool requested() const;
};

}  // namespace app
