/*
 * Reads the command line into Options in two passes. The first walks the arguments from left to
 * right, taking the values that follow an option and stopping at the first one that does not read
 * well. The second looks at flags that are fine alone but contradict each other. A failure leaves
 * the options partly filled, so callers must look at the error text before using them.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

// The number must fill the whole string: "5s" stops at the "s" and is refused, as is an empty
// string. The finite test is there because from_chars also reads "inf" and "nan". `out` may
// already be overwritten when this returns false: "90000" is stored, then refused for being above
// 86400.
bool parseSeconds(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out) && out > 0.0 && out <= 24.0 * 3600.0;
}

bool parseFrames(const std::string& s, long& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && out > 0 && out <= 1000000;
}

// An unsigned from_chars takes no minus sign, so "-1" is refused instead of wrapping round to a
// huge seed. Zero is a valid seed, and a number too big for 64 bits fails through `ec`.
bool parseSeed(const std::string& s, std::uint64_t& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return !s.empty() && r.ec == std::errc() && r.ptr == end;
}

bool parseRaces(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && out >= 1 && out <= 100000;
}

// "FROM-TO": two normal level numbers, the first not above the second.
bool parseLevelRange(const std::string& s, std::pair<int, int>& out) {
  // Splits at the first dash, so "3-10" gives 3 and 10. A dash at the very start leaves no first
  // number, which also rules out a negative one.
  const auto dash = s.find('-');
  if (dash == std::string::npos || dash == 0) return false;
  const char* begin = s.data();
  const char* middle = begin + dash;
  const char* end = begin + s.size();
  auto a = std::from_chars(begin, middle, out.first);
  auto b = std::from_chars(middle + 1, end, out.second);
  // Both halves must be used up entirely: "5-7-9" fails because the second number stops at the
  // second dash. The second number needs no test against zero of its own: "5--2" reads as 5 and -2
  // and fails the ordering test. "7-7" passes and means a single level.
  return a.ec == std::errc() && a.ptr == middle && b.ec == std::errc() && b.ptr == end && middle + 1 != end &&
         out.first >= 0 && out.second <= kLastNormalLevel && out.first <= out.second;
}

// What is wrong with a combination of flags that each read well, or empty.
std::string checkCombination(const Options& o) {
  // The tests run in order and the first that matches gives the message, so a command line with
  // several conflicts reports one at a time.
  const bool bot = o.autoplay || o.campaign;
  if (o.headless && !o.screenshot.empty()) return "--screenshot needs the window; it cannot go with --headless";
  if (o.headless && !o.screenshotsAt.empty()) return "--screenshot-at needs the window; it cannot go with --headless";
  if (o.headless && o.benchFrames > 0) return "--bench-frames times the window; it cannot go with --headless";
  if (!o.headless && o.autoplay) return "--autoplay drives a headless run; it needs --headless";
  if (!o.headless && o.campaign) return "--campaign plays headless; it needs --headless";
  if (bot && !o.script.empty()) return "--script and the bot both drive the run; give one of them";
  if (o.races && !o.autoplay) return "--races counts the bot's races; it needs --autoplay";
  // Tests `modeGiven` because `mode` holds "solo" by default and cannot show whether the flag was
  // typed. `secondsGiven` serves the same purpose for the default of 10 seconds.
  if (o.modeGiven && !bot) return "--mode picks the bot's mode; it needs --autoplay or --campaign";
  if (o.campaign && (o.races || o.secondsGiven)) return "--campaign plays until its last level; it takes no --races or --seconds";
  if (o.campaign && !o.prefs.empty()) return "--campaign plays on a throwaway progress file; it takes no --prefs";
  return "";
}

}  // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves `i` past it, so the loop does not read it as
    // an option. Anything that starts with "--" counts as a missing value: "--scene --headless"
    // reports that --scene needs one. `a` stays bound to the option itself, so messages still name
    // it after `i` has moved.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // An empty name is refused here because an empty string in Options means "not given": --prefs
    // "" would otherwise quietly select the default progress file.
    auto fileValue = [&](std::string& out) {
      if (!value(out)) return false;
      if (out.empty()) r.error = a + " needs a file name";
      return !out.empty();
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Reading goes on after --help, so a mistake later on the line still sets the error.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      if (!fileValue(o.scene)) return r;
    } else if (a == "--prefs") {
      if (!fileValue(o.prefs)) return r;
    } else if (a == "--script") {
      if (!fileValue(o.script)) return r;
    } else if (a == "--seconds") {
      if (!value(v)) return r;
      if (!parseSeconds(v, o.seconds)) {
        r.error = "--seconds takes a positive number of seconds up to 86400, not \"" + v + "\"";
        return r;
      }
      o.secondsGiven = true;
    } else if (a == "--screenshot") {
      if (!fileValue(o.screenshot)) return r;
    } else if (a == "--screenshot-at") {
      // This option takes two values, the time and then the file. A fresh entry is added on each
      // use, so repeated options add up, while repeating --screenshot keeps the last name.
      TimedScreenshot shot;
      if (!value(v)) return r;
      if (!parseSeconds(v, shot.at)) {
        r.error = "--screenshot-at takes a positive number of seconds up to 86400, then a file, not \"" + v + "\"";
        return r;
      }
      if (!fileValue(shot.file)) return r;
      o.screenshotsAt.push_back(std::move(shot));
    } else if (a == "--bench-frames") {
      if (!value(v)) return r;
      if (!parseFrames(v, o.benchFrames)) {
        r.error = "--bench-frames takes a whole number of frames from 1 to 1000000, not \"" + v + "\"";
        return r;
      }
    } else if (a == "--seed") {
      if (!value(v)) return r;
      // Read into a plain number first, since the optional in Options must stay empty until a
      // valid seed is known; an empty one makes the runtime draw its own.
      std::uint64_t s = 0;
      if (!parseSeed(v, s)) {
        r.error = "--seed takes a whole number from 0 to 18446744073709551615, not \"" + v + "\"";
        return r;
      }
      o.seed = s;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--races") {
      if (!value(v)) return r;
      int n = 0;
      if (!parseRaces(v, n)) {
        r.error = "--races takes a whole number of races from 1 to 100000, not \"" + v + "\"";
        return r;
      }
      o.races = n;
    } else if (a == "--mode") {
      if (!value(v)) return r;
      if (v != "solo" && v != "versus") {
        r.error = "--mode takes solo or versus, not \"" + v + "\"";
        return r;
      }
      o.mode = v;
      o.modeGiven = true;
    } else if (a == "--campaign") {
      if (!value(v)) return r;
      std::pair<int, int> range;
      if (!parseLevelRange(v, range)) {
        r.error = "--campaign takes FROM-TO, two level numbers from 0 to " + std::to_string(kLastNormalLevel) +
                  " with FROM not above TO, not \"" + v + "\"";
        return r;
      }
      o.campaign = range;
    } else {
      r.error = "unknown option \"" + a + "\"";
      return r;
    }
  }
  // Reached only when the arguments have each read well, so this cannot overwrite an earlier
  // error.
  r.error = checkCombination(o);
  return r;
}

std::string usage() {
  return "Usage: crashway [options]\n"
         "\n"
         "Without --headless the game opens in a window and runs until it is closed.\n"
         "\n"
         "  --headless        run without a window at a fixed 1/60 s frame time and print the log\n"
         "  --scene FILE      the scene file to run (default: the game scene in the content folder)\n"
         "  --seconds S       headless: how long the run lasts, in seconds of game frames (default 10);\n"
         "                    window: close the window after S seconds (default: stay open)\n"
         "  --screenshot FILE window: save the last frame as a PNG when the window closes\n"
         "  --screenshot-at S FILE\n"
         "                    window: save the frame drawn S seconds into the run as a PNG (repeatable)\n"
         "  --script FILE     timed actions (press, release, click, back, key, ad) to play\n"
         "  --bench-frames N  window: once the script has played, time N frames (no frame-rate cap),\n"
         "                    print the mean and slowest frame time, then close\n"
         "  --autoplay        headless: a bot plays like a player: the menu, the lobby, the races (it holds\n"
         "                    the move control and lets go when a hazard it sees ahead would hit it) and\n"
         "                    the results screen's next race, or retry after a lost race\n"
         "  --races N         autoplay: stop after N races (and after --seconds only when it is given)\n"
         "  --mode M          autoplay, campaign: solo or versus (default solo)\n"
         "  --campaign A-B    headless: the bot plays normal levels A to B (0 to 59) in turn on a throwaway\n"
         "                    progress file and prints one row per level and \"won W of N\"\n"
         "  --seed N          seed for the random draws, for a repeatable run\n"
         "  --prefs FILE      the saved-progress file (default: the player's data directory)\n"
         "  --help            show this text\n";
}

}  // namespace app
