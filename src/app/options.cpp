#include "app/options.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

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

bool parseSeed(const std::string& s, std::uint64_t& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return !s.empty() && r.ec == std::errc() && r.ptr == end;
}

}  // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    auto fileValue = [&](std::string& out) {
      if (!value(out)) return false;
      if (out.empty()) r.error = a + " needs a file name";
      return !out.empty();
    };
    std::string v;
    if (a == "--help" || a == "-h") {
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
      std::uint64_t s = 0;
      if (!parseSeed(v, s)) {
        r.error = "--seed takes a whole number from 0 to 18446744073709551615, not \"" + v + "\"";
        return r;
      }
      o.seed = s;
    } else {
      r.error = "unknown option \"" + a + "\"";
      return r;
    }
  }
  if (o.headless && !o.screenshot.empty()) r.error = "--screenshot needs the window; it cannot go with --headless";
  if (o.headless && !o.screenshotsAt.empty()) r.error = "--screenshot-at needs the window; it cannot go with --headless";
  if (o.headless && o.benchFrames > 0) r.error = "--bench-frames times the window; it cannot go with --headless";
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
         "  --seed N          seed for the random draws, for a repeatable run\n"
         "  --prefs FILE      the saved-progress file (default: the player's data directory)\n"
         "  --help            show this text\n";
}

}  // namespace app
