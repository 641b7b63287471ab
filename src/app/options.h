#pragma once
// The command line of the crashway program.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct TimedScreenshot {
  double at = 0.0;  // seconds of the run
  std::string file;
};

// The normal levels are numbered 0 to this.
inline constexpr int kLastNormalLevel = 59;

struct Options {
  bool headless = false;
  std::string scene;             // empty: the game scene of the content folder
  double seconds = 10.0;         // headless: run length in game-frame seconds; window: see below
  bool secondsGiven = false;     // window: close after `seconds` of real time (else stay open)
  std::optional<std::uint64_t> seed;
  std::string prefs;             // empty: the player's data directory
  std::string screenshot;        // window: a PNG of the last frame, written on closing
  // window: PNGs of the frames drawn at these seconds of the run, in the order given.
  std::vector<TimedScreenshot> screenshotsAt;
  std::string script;            // timed actions to play (app/script.h), headless or in the window
  long benchFrames = 0;          // window: frames to time once the script has played (0: none)
  bool autoplay = false;         // headless: the bot plays the menus and the races
  std::optional<int> races;      // autoplay: stop after this many races
  std::string mode = "solo";     // autoplay: "solo" or "versus"
  bool modeGiven = false;
  // headless: the bot plays these normal levels in turn on a throwaway progress file
  std::optional<std::pair<int, int>> campaign;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // non-empty: what is wrong with the command line
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
