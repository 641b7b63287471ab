/*
 * Turns command-line arguments into Options by way of one table, kFlags, which holds each flag's
 * name, help text, permitted front ends and reader. parseOptions looks up every argument in turn
 * and lets the flag's reader take its values through FlagValues, stopping at the first error.
 * Front ends and combinations are checked only after all arguments are read, because --headless
 * may come after a flag that depends on it. usage prints the same table, so a new entry is both
 * parsed and listed in the help.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/read_double.h"

namespace app {

namespace {

bool parseSeconds(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto r = engine::readDouble(s.data(), end, out);
  // Requiring the parse to stop at the end refuses trailing text such as "10s". The upper limit is
  // one day, 86400 seconds, which kSecondsRange repeats in words, so the two have to change
  // together.
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out) && out > 0.0 && out <= 24.0 * 3600.0;
}

bool parseFrames(const std::string& s, long& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && out > 0 && out <= 1000000;
}

bool parseSeed(const std::string& s, std::uint64_t& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  // For an unsigned type from_chars accepts no minus sign, so "-1" is refused instead of wrapping
  // round to a huge seed. A number too large for 64 bits comes back with an error code.
  return !s.empty() && r.ec == std::errc() && r.ptr == end;
}

bool parseRaces(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && out >= 1 && out <= 100000;
}

// A level as the screens count them, from 1.
bool parseLevel(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  // kLastNormalLevel counts from 0 while this number counts from 1, hence the one added.
  return r.ec == std::errc() && r.ptr == end && out >= 1 && out <= kLastNormalLevel + 1;
}

// "FROM-TO": two normal level numbers, the first not above the second.
bool parseLevelRange(const std::string& s, std::pair<int, int>& out) {
  const auto dash = s.find('-');
  // A dash in first place means FROM is absent, so "-5" is refused here and not read as a negative
  // number.
  if (dash == std::string::npos || dash == 0) return false;
  const char* begin = s.data();
  const char* middle = begin + dash;
  const char* end = begin + s.size();
  auto a = std::from_chars(begin, middle, out.first);
  auto b = std::from_chars(middle + 1, end, out.second);
  // Each number must fill its side of the dash exactly: "3-7" gives 3 and 7, while "3x-7" and "3-"
  // fail. TO needs no lower check of its own, since FROM is at least 0 and may not be above it.
  return a.ec == std::errc() && a.ptr == middle && b.ec == std::errc() && b.ptr == end && middle + 1 != end &&
         out.first >= 0 && out.second <= kLastNormalLevel && out.first <= out.second;
}

// What is wrong with a combination of flags that each read well, or empty. A flag given to a
// front end it does not belong to is caught from the table before these.
std::string checkCombination(const Options& o) {
  // The checks below run in order and the first that applies gives the message, so a command line
  // with several conflicts reports one at a time.
  const bool bot = o.autoplay || o.campaign;
  if (bot && !o.script.empty()) return "--script and the bot both drive the run; give one of them";
  if (o.races && !o.autoplay) return "--races counts the bot's races; it needs --autoplay";
  if (o.level && bot) return "--level starts the race itself; it cannot go with --autoplay or --campaign";
  if (o.modeGiven && !bot && !o.level) return "--mode picks the mode; it needs --level, --autoplay or --campaign";
  if (o.campaign && (o.races || o.secondsGiven)) return "--campaign plays until its last level; it takes no --races or --seconds";
  if (o.campaign && !o.prefs.empty()) return "--campaign plays on a throwaway progress file; it takes no --prefs";
  if (!o.record.empty() && !o.recordDir.empty()) return "--record and --record-dir both name where replays go; give one of them";
  if (!o.replay.empty() && (bot || !o.script.empty()))
    return "--replay plays the recorded inputs; it cannot go with --autoplay, --campaign or --script";
  if (!o.replay.empty() && (!o.record.empty() || !o.recordDir.empty()))
    return "--replay plays a recorded race; it cannot go with --record or --record-dir";
  if (!o.replay.empty() && (o.seed || !o.prefs.empty() || o.secondsGiven || o.level))
    return "--replay brings its own seed, progress, level and length; it takes no --seed, --prefs, --level or --seconds";
  return "";
}

std::string frontEndError(const Flag& flag, const Options& o) {
  // One bit stands for the front end in use, and a flag passes when its own mask contains that
  // bit. So --screenshot with --headless gives "--screenshot needs the window; it cannot go with
  // --headless".
  const unsigned chosen = o.headless ? kHeadless : kWindow;
  if (flag.frontEnds & chosen) return "";
  return std::string(flag.name) + " " + flag.frontEndReason + (o.headless ? "; it cannot go with --headless" : "; it needs --headless");
}

const char* const kSecondsRange = "a positive number of seconds up to 86400";

// Each entry lists name, short name, argument, help, front ends, the reason for a front-end limit,
// and the reader. A reader returns true on success; on false it must have left a message in
// FlagValues, since parseOptions passes that on as the error. The order here is also the order of
// the help text and of the front-end checks.
const std::vector<Flag> kFlags = {
    {"--headless", nullptr, "", "run without a window at a fixed 1/60 s frame time and print the log", kEveryFrontEnd, "",
     [](FlagValues&, Options& o) { return o.headless = true; }},
    {"--scene", nullptr, "FILE", "the scene file to run (default: the game scene in the content folder)", kEveryFrontEnd, "",
     [](FlagValues& v, Options& o) { return v.nextFile(o.scene); }},
    {"--seconds", nullptr, "S",
     "headless: how long the run lasts, in seconds of game frames (default 10);\n"
     "window: close the window after S seconds (default: stay open)",
     kEveryFrontEnd, "",
     [](FlagValues& v, Options& o) {
       std::string s;
       if (!v.next(s)) return false;
       if (!parseSeconds(s, o.seconds)) return v.reject(kSecondsRange, s);
       // The assignment yields true, so it also reports success. The mark is kept apart from the
       // value so that a run can tell a given length from the default: --races alone plays until
       // its races are done.
       return o.secondsGiven = true;
     }},
    {"--screenshot", nullptr, "FILE", "window: save the last frame as a PNG when the window closes", kWindow, "needs the window",
     [](FlagValues& v, Options& o) { return v.nextFile(o.screenshot); }},
    {"--screenshot-at", nullptr, "S FILE", "window: save the frame drawn S seconds into the run as a PNG (repeatable)", kWindow,
     "needs the window",
     [](FlagValues& v, Options& o) {
       TimedScreenshot shot;
       std::string s;
       if (!v.next(s)) return false;
       if (!parseSeconds(s, shot.at)) return v.reject(std::string(kSecondsRange) + ", then a file", s);
       if (!v.nextFile(shot.file)) return false;
       // The shot is added only once both its time and its file have been read, so no half-filled
       // entry gets into the list.
       o.screenshotsAt.push_back(std::move(shot));
       return true;
     }},
    {"--script", nullptr, "FILE", "timed actions (press, release, click, back, key, ad) to play", kEveryFrontEnd, "",
     [](FlagValues& v, Options& o) { return v.nextFile(o.script); }},
    {"--bench-frames", nullptr, "N",
     "window: once the script has played, time N frames (no frame-rate cap),\n"
     "print the mean and slowest frame time and the processor time a frame, then close",
     kWindow, "times the window",
     [](FlagValues& v, Options& o) {
       std::string s;
       if (!v.next(s)) return false;
       // reject returns false, so the whole expression is false exactly when the number was
       // refused, with the message already set.
       return parseFrames(s, o.benchFrames) || v.reject("a whole number of frames from 1 to 1000000", s);
     }},
    {"--autoplay", nullptr, "",
     "headless: a bot plays like a player: the menu, the lobby, the races (it holds\n"
     "the move control and lets go when a hazard it sees ahead would hit it) and\n"
     "the results screen's next race, or retry after a lost race",
     kHeadless, "drives a headless run", [](FlagValues&, Options& o) { return o.autoplay = true; }},
    // The bot's own flags go with either front end here: without --autoplay or --campaign
    // (which need --headless) they are refused for what they lack.
    {"--races", nullptr, "N", "autoplay: stop after N races (and after --seconds only when it is given)", kEveryFrontEnd, "",
     [](FlagValues& v, Options& o) {
       std::string s;
       int n = 0;
       if (!v.next(s)) return false;
       if (!parseRaces(s, n)) return v.reject("a whole number of races from 1 to 100000", s);
       o.races = n;
       return true;
     }},
    {"--level", nullptr, "N",
     "start the race on level N (1 to 60) in --mode at once, in the window or\n"
     "headless, on a throwaway progress file unless --prefs is given",
     kEveryFrontEnd, "",
     [](FlagValues& v, Options& o) {
       std::string s;
       int n = 0;
       if (!v.next(s)) return false;
       if (!parseLevel(s, n)) return v.reject("a level from 1 to " + std::to_string(kLastNormalLevel + 1), s);
       o.level = n;
       return true;
     }},
    {"--mode", nullptr, "M", "level, autoplay, campaign: solo or versus (default solo)", kEveryFrontEnd, "",
     [](FlagValues& v, Options& o) {
       std::string s;
       if (!v.next(s)) return false;
       if (s != "solo" && s != "versus") return v.reject("solo or versus", s);
       o.mode = s;
       return o.modeGiven = true;
     }},
    {"--campaign", nullptr, "A-B",
     "headless: the bot plays normal levels A to B (0 to 59) in turn on a throwaway\n"
     "progress file and prints one row per level and \"won W of N\"",
     kHeadless, "plays headless",
     [](FlagValues& v, Options& o) {
       std::string s;
       std::pair<int, int> range;
       if (!v.next(s)) return false;
       if (!parseLevelRange(s, range))
         return v.reject("FROM-TO, two level numbers from 0 to " + std::to_string(kLastNormalLevel) + " with FROM not above TO", s);
       o.campaign = range;
       return true;
     }},
    {"--seed", nullptr, "N", "seed for the random draws, for a repeatable run", kEveryFrontEnd, "",
     [](FlagValues& v, Options& o) {
       std::string s;
       std::uint64_t seed = 0;
       if (!v.next(s)) return false;
       if (!parseSeed(s, seed)) return v.reject("a whole number from 0 to 18446744073709551615", s);
       o.seed = seed;
       return true;
     }},
    {"--record", nullptr, "FILE",
     "write a replay of each race played to FILE (send it with a bug report);\n"
     "with --campaign, --record-dir writes one file per level instead",
     kEveryFrontEnd, "", [](FlagValues& v, Options& o) { return v.nextFile(o.record); }},
    {"--record-dir", nullptr, "DIR", "write a replay of each race played as its own file in folder DIR", kEveryFrontEnd, "",
     [](FlagValues& v, Options& o) { return v.nextFile(o.recordDir); }},
    {"--replay", nullptr, "FILE",
     "play the races of a replay back: headless as fast as it can, ending with\n"
     "\"replay matches\" (exit 0) or \"replay diverged at S s: ...\" (exit 1); in the\n"
     "window at real time, keys 1, 2 and 4 set the speed",
     kEveryFrontEnd, "", [](FlagValues& v, Options& o) { return v.nextFile(o.replay); }},
    {"--prefs", nullptr, "FILE", "the saved-progress file (default: the player's data directory)", kEveryFrontEnd, "",
     [](FlagValues& v, Options& o) { return v.nextFile(o.prefs); }},
    {"--verbose", nullptr, "", "print the log's debug lines too (a camera shake at every slam, ...)", kEveryFrontEnd, "",
     [](FlagValues&, Options& o) { return o.verbose = true; }},
    {"--help", "-h", "", "show this text", kEveryFrontEnd, "", [](FlagValues&, Options& o) { return o.help = true; }},
};

// The pointer leads into kFlags itself, which is constant, so it stays valid and parseOptions can
// compare flags by address.
const Flag* findFlag(const std::string& arg) {
  for (const Flag& f : kFlags)
    if (arg == f.name || (f.shortName && arg == f.shortName)) return &f;
  return nullptr;
}

}  // namespace

bool FlagValues::next(std::string& out) {
  // An argument that begins with two dashes counts as the next flag, so "--seconds --headless"
  // reports a missing value. One dash is let through, which leaves "-5" for the flag's own parser
  // to refuse.
  if (at_ + 1 >= args_.size() || args_[at_ + 1].rfind("--", 0) == 0) {
    error = flag_ + " needs a value";
    return false;
  }
  // The position moves on with each value taken, so a reader that calls this twice, as
  // --screenshot-at does, gets two successive arguments.
  out = args_[++at_];
  return true;
}

bool FlagValues::nextFile(std::string& out) {
  if (!next(out)) return false;
  // An empty argument, such as a quoted empty string from the shell, passes next and is refused
  // here.
  if (out.empty()) error = flag_ + " needs a file name";
  return !out.empty();
}

bool FlagValues::reject(const std::string& what, const std::string& value) {
  error = flag_ + " takes " + what + ", not \"" + value + "\"";
  return false;
}

const std::vector<Flag>& flagTable() { return kFlags; }

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  std::vector<const Flag*> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Flag* flag = findFlag(args[i]);
    if (!flag) {
      r.error = "unknown option \"" + args[i] + "\"";
      return r;
    }
    FlagValues values(args, i, args[i]);
    if (!flag->read(values, r.options)) {
      r.error = values.error;
      return r;
    }
    given.push_back(flag);
  }
  // Walking the table instead of the given flags makes the reported error independent of the order
  // on the command line, and checks a repeated flag once.
  for (const Flag& f : kFlags) {
    if (std::find(given.begin(), given.end(), &f) == given.end()) continue;
    r.error = frontEndError(f, r.options);
    if (!r.error.empty()) return r;
  }
  // Combinations come last, so a flag given to the wrong front end is reported as that first.
  r.error = checkCombination(r.options);
  return r;
}

std::string usage() {
  constexpr std::size_t kHelpColumn = 20;
  std::string out =
      "Usage: crashway [options]\n"
      "\n"
      "Without --headless the game opens in a window and runs until it is closed.\n"
      "\n";
  for (const Flag& f : kFlags) {
    std::string left = std::string("  ") + f.name + (*f.argument ? std::string(" ") + f.argument : "");
    // A short left part is padded to the help column: "  --seed N" has 10 characters and gets 10
    // spaces. One of 20 or more, such as "  --screenshot-at S FILE" with 24, puts its help on the
    // next line, indented to the same column.
    left += left.size() < kHelpColumn ? std::string(kHelpColumn - left.size(), ' ') : "\n" + std::string(kHelpColumn, ' ');
    std::string help = f.help;
    // Later help lines are indented too. The search resumes just past the newline already handled,
    // so it runs over the inserted spaces and cannot find the same one again.
    for (std::size_t nl = help.find('\n'); nl != std::string::npos; nl = help.find('\n', nl + 1))
      help.insert(nl + 1, kHelpColumn, ' ');
    out += left + help + "\n";
  }
  return out;
}

}  // namespace app
