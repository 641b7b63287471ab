/*
 * Formats finished races as fixed-width text. raceRow first joins the opponents' places and times
 * into comma lists, then sets them beside the other columns, so a changed width there needs the
 * same change in raceHeading.
 */
#include "app/autoplay/race_record.h"

#include <cstdio>

namespace app {

std::string raceHeading() {
  return "level  mode    result  seconds  hits  stopped  coins  opponents  opponents' seconds";
}

std::string raceRow(const RaceRecord& r) {
  std::string places;
  for (int p : r.opponentPlaces) places += (places.empty() ? "" : ",") + std::to_string(p);
  if (places.empty()) places = "-";
  std::string times;
  for (double t : r.opponentSeconds) {
    char one[16];
    // A negative time stands for no arrival: 31.24 and -1 print as "31.2,-".
    if (t < 0.0) std::snprintf(one, sizeof one, "-");
    else std::snprintf(one, sizeof one, "%.1f", t);
    times += (times.empty() ? "" : ",") + std::string(one);
  }
  if (times.empty()) times = "-";
  const std::string level = (r.bonus ? "B" : "") + std::to_string(r.level);
  // A win takes precedence over having given up.
  const char* result = r.won ? "won" : r.gaveUp ? "gave up" : "lost";
  char line[160];
  std::snprintf(line, sizeof line, "%5s  %-6s  %-7s %8.1f  %4d  %7.1f  %5d  %-9s  %s", level.c_str(),
                r.versus ? "versus" : "solo", result, r.seconds, r.hits, r.stoppedSeconds, r.coins, places.c_str(),
                times.c_str());
  return line;
}

}  // namespace app
