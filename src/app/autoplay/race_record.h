#pragma once
// One race the bot played, as the campaign table and the autoplay log print it.
#include <string>
#include <vector>

namespace app {

struct RaceRecord {
  int level = 0;         // the normal level's index, or the bonus level's when `bonus`
  bool bonus = false;
  bool versus = false;
  bool won = false;
  bool gaveUp = false;   // the bot left the race from the pause screen after too long
  double seconds = 0.0;  // game time from the countdown's end to the arrival or the defeat
  int hits = 0;
  double stoppedSeconds = 0.0;  // of `seconds`, the car standing still: waiting at hazards or knocked over
  int coins = 0;
  std::vector<int> opponentPlaces;  // finishing places of the opponents that arrived
  // Each racing opponent's seconds from the countdown's end to its arrival, opponent 1 first;
  // -1 for one that had not arrived when the bot left the race.
  std::vector<double> opponentSeconds;
};

// The table's heading and one row of it.
std::string raceHeading();
std::string raceRow(const RaceRecord& r);

}  // namespace app
