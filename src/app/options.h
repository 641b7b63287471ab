#pragma once
// The command line of the crashway program.
#include <cstddef>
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

// The normal levels are numbered 0 to this (--campaign; --level counts them from 1).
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
  // The race on this level (1 to 60, as the screens count them) in `mode` starts at once, on
  // a throwaway progress file unless `prefs` names one.
  std::optional<int> level;
  bool verbose = false;  // the console prints the log's debug lines too
  std::string record;     // write a replay of each race played to this file
  std::string recordDir;  // write one replay file per race into this folder
  std::string replay;     // play this replay back instead of taking input
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // non-empty: what is wrong with the command line
};

// The front ends a flag belongs to, as a set of bits.
enum FrontEnd : unsigned { kWindow = 1u, kHeadless = 2u, kEveryFrontEnd = kWindow | kHeadless };

// The words that follow one flag on the command line, handed out one at a time; the first
// that is missing (or is the next flag) sets `error`.
class FlagValues {
 public:
  FlagValues(const std::vector<std::string>& args, std::size_t& at, const std::string& flag) : args_(args), at_(at), flag_(flag) {}
  bool next(std::string& out);
  bool nextFile(std::string& out);  // a value that must not be empty
  // "FLAG takes WHAT, not "VALUE"": the message for a value that does not read as it must.
  bool reject(const std::string& what, const std::string& value);
  std::string error;

 private:
  const std::vector<std::string>& args_;
  std::size_t& at_;
  const std::string& flag_;
};

// One flag of the command line: the parser reads it and the help text prints it from this row.
struct Flag {
  const char* name;
  const char* shortName;  // another spelling, or nullptr
  const char* argument;   // the values it takes as the help shows them ("FILE", "S FILE"), or ""
  const char* help;       // lines after the first start with '\n'
  unsigned frontEnds;     // FrontEnd bits
  // Why the other front end cannot take it ("needs the window"): the start of the message
  // for a flag given to a front end it does not belong to.
  const char* frontEndReason;
  bool (*read)(FlagValues& values, Options& options);
};

const std::vector<Flag>& flagTable();
ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
