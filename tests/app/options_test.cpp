/*
 * Checks the command line at two levels. The first tests hand argument lists straight to
 * app::parseOptions, which returns the options together with an error text, and compare that text
 * word for word or read the parsed fields. The later ones start the program through runProgram and
 * look at its exit code and printed output, keeping the progress files, scripts and broken scenes
 * they need in the fixture's folder. Between the two, the help text is held against the parser's
 * own flag table, so a new flag is covered there without a new test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "app/options.h"
#include "run_program.h"

namespace {

TEST(Options, ReadsEveryFlag) {
  auto r = app::parseOptions({"--headless", "--scene", "a.json", "--seconds", "2.5", "--seed", "42", "--prefs", "p.db"});
  // An empty error is how the parser reports success. ASSERT ends the test here, so a refused
  // command line shows its message instead of a string of mismatched fields.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.scene, "a.json");
  EXPECT_DOUBLE_EQ(r.options.seconds, 2.5);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.prefs, "p.db");
}

TEST(Options, ReadsTheBotFlags) {
  auto r = app::parseOptions({"--headless", "--autoplay", "--races", "3", "--mode", "versus"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.races, 3);
  EXPECT_EQ(r.options.mode, "versus");
  EXPECT_FALSE(r.options.campaign);

  r = app::parseOptions({"--headless", "--campaign", "0-59"});
  ASSERT_EQ(r.error, "");
  // The campaign is dereferenced on the next line, so it must be known to hold a value first;
  // dereferencing an empty one would be undefined behaviour.
  ASSERT_TRUE(r.options.campaign);
  EXPECT_EQ(*r.options.campaign, std::make_pair(0, 59));
  EXPECT_EQ(r.options.mode, "solo") << "solo unless told";

  r = app::parseOptions({"--headless", "--campaign", "7-7", "--mode", "solo", "--seed", "1"});
  ASSERT_EQ(r.error, "");
  // FROM equal to TO is the smallest range allowed: a campaign of one level.
  EXPECT_EQ(*r.options.campaign, std::make_pair(7, 7));
}

TEST(Options, ReadsTheLevelToStartOnItsModeAndVerbose) {
  // No --headless here: --level is accepted without it, whereas --autoplay and --campaign are
  // refused. Levels count from 1 on this flag, so 60 is its upper limit, while --campaign counts
  // from 0 to 59.
  auto r = app::parseOptions({"--level", "60", "--mode", "versus", "--verbose"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.level, 60);
  EXPECT_EQ(r.options.mode, "versus");
  EXPECT_TRUE(r.options.verbose);
  r = app::parseOptions({"--headless", "--level", "1"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.level, 1);
  EXPECT_EQ(r.options.mode, "solo") << "solo unless told";
  EXPECT_FALSE(r.options.verbose);
}

TEST(Options, RejectsBadBotFlagsAndCombinations) {
  // The part shared by the malformed ranges; each case appends its own value in quotes. They cover
  // a missing dash, a reversed pair, an end one past the last level, an empty FROM, an empty TO
  // and a third number.
  const std::string range = "--campaign takes FROM-TO, two level numbers from 0 to 59 with FROM not above TO, not ";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--headless", "--autoplay", "--races", "0"}, "--races takes a whole number of races from 1 to 100000, not \"0\""},
      {{"--headless", "--autoplay", "--races", "2.5"}, "--races takes a whole number of races from 1 to 100000, not \"2.5\""},
      {{"--headless", "--autoplay", "--races"}, "--races needs a value"},
      {{"--headless", "--autoplay", "--mode", "duel"}, "--mode takes solo or versus, not \"duel\""},
      {{"--headless", "--campaign", "5"}, range + "\"5\""},
      {{"--headless", "--campaign", "9-3"}, range + "\"9-3\""},
      {{"--headless", "--campaign", "0-60"}, range + "\"0-60\""},
      {{"--headless", "--campaign", "-3"}, range + "\"-3\""},
      {{"--headless", "--campaign", "3-"}, range + "\"3-\""},
      {{"--headless", "--campaign", "1-2-3"}, range + "\"1-2-3\""},
      {{"--autoplay"}, "--autoplay drives a headless run; it needs --headless"},
      {{"--campaign", "0-3"}, "--campaign plays headless; it needs --headless"},
      {{"--headless", "--races", "2"}, "--races counts the bot's races; it needs --autoplay"},
      {{"--headless", "--mode", "solo"}, "--mode picks the mode; it needs --level, --autoplay or --campaign"},
      {{"--level", "0"}, "--level takes a level from 1 to 60, not \"0\""},
      {{"--level", "61"}, "--level takes a level from 1 to 60, not \"61\""},
      {{"--level", "3x"}, "--level takes a level from 1 to 60, not \"3x\""},
      {{"--headless", "--autoplay", "--level", "3"}, "--level starts the race itself; it cannot go with --autoplay or --campaign"},
      {{"--headless", "--campaign", "1-2", "--level", "3"},
       "--level starts the race itself; it cannot go with --autoplay or --campaign"},
      {{"--headless", "--autoplay", "--script", "s.txt"}, "--script and the bot both drive the run; give one of them"},
      {{"--headless", "--campaign", "0-3", "--seconds", "5"}, "--campaign plays until its last level; it takes no --races or --seconds"},
      {{"--headless", "--campaign", "0-3", "--prefs", "p.db"}, "--campaign plays on a throwaway progress file; it takes no --prefs"},
      {{"--headless", "--record", "a.replay", "--record-dir", "d"}, "--record and --record-dir both name where replays go; give one of them"},
      {{"--headless", "--replay", "a.replay", "--autoplay"}, "--replay plays the recorded inputs; it cannot go with --autoplay, --campaign or --script"},
      {{"--replay", "a.replay", "--script", "s.txt"}, "--replay plays the recorded inputs; it cannot go with --autoplay, --campaign or --script"},
      {{"--headless", "--replay", "a.replay", "--record", "b.replay"}, "--replay plays a recorded race; it cannot go with --record or --record-dir"},
      {{"--headless", "--replay", "a.replay", "--seed", "3"}, "--replay brings its own seed, progress, level and length; it takes no --seed, --prefs, --level or --seconds"},
      {{"--headless", "--record"}, "--record needs a value"},
      {{"--headless", "--replay", ""}, "--replay needs a file name"},
  };
  // The comparison is on the whole message, so rewording one in the parser means changing it here
  // too. The last argument is printed to tell which case failed, which requires each list to hold
  // at least one.
  for (const auto& [args, message] : cases) EXPECT_EQ(app::parseOptions(args).error, message) << args.back();
}

TEST(Options, RejectsBadInputWithAClearMessage) {
  // A following flag is not swallowed as a value: "--seconds --headless" lacks a value, yet "-1"
  // and "-5" are taken as values and fail on their range. The twenty nines exceed the largest
  // 64-bit number, so they must be refused, not wrapped or cut down to fit.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--seconds", "--headless"}, "--seconds needs a value"},
      {{"--seconds", "-1"}, "--seconds takes a positive number of seconds up to 86400, not \"-1\""},
      {{"--seconds", "nan"}, "--seconds takes a positive number of seconds up to 86400, not \"nan\""},
      {{"--seconds", "3s"}, "--seconds takes a positive number of seconds up to 86400, not \"3s\""},
      {{"--seed", "-5"}, "--seed takes a whole number from 0 to 18446744073709551615, not \"-5\""},
      {{"--seed", "99999999999999999999"}, "--seed takes a whole number from 0 to 18446744073709551615, not \"99999999999999999999\""},
      {{"--scene", ""}, "--scene needs a file name"},
  };
  for (const auto& [args, message] : cases) EXPECT_EQ(app::parseOptions(args).error, message);
}

// The help is printed from the parser's own table, so a flag cannot be read without being
// shown, nor shown under another spelling than the one read.
TEST(Options, TheHelpShowsEveryFlagThatIsReadWithItsValues) {
  const std::string help = app::usage();
  for (const app::Flag& f : app::flagTable()) {
    // An empty argument text marks a flag without a value, and nothing is appended then. The
    // pointer itself is dereferenced, so a table entry must not leave it null.
    const std::string shown = std::string("  ") + f.name + (*f.argument ? std::string(" ") + f.argument : "");
    // Its help follows on the same line, or on the next one when the flag is too long.
    const bool sameLine = help.find(shown + " ") != std::string::npos;
    // The space or line break after the flag matters: without it, a name that begins a longer one,
    // as --record begins --record-dir, could be found in the wrong entry.
    const bool nextLine = help.find(shown + "\n ") != std::string::npos;
    EXPECT_TRUE(sameLine || nextLine) << shown << "\n" << help;
    // For a one-line help text find gives npos, and substr then keeps the whole text.
    const std::string firstLine = std::string(f.help).substr(0, std::string(f.help).find('\n'));
    EXPECT_NE(help.find(firstLine + "\n"), std::string::npos) << "the help of " << f.name;
    for (const char* spelling : {f.name, f.shortName}) {
      if (!spelling) continue;
      // Given alone, a flag may still fail, as --races does for want of a value. What counts is
      // that the error does not start with "unknown option": rfind from position 0 yields 0 just
      // when it does.
      EXPECT_NE(app::parseOptions({spelling}).error.rfind("unknown option", 0), 0u) << spelling;
    }
    // The front ends are bits in a mask, so a flag with none of them set gives zero and fails.
    EXPECT_TRUE(f.frontEnds & app::kEveryFrontEnd) << f.name << " belongs to no front end";
  }
  // One letter short of --headless: abbreviations are not accepted.
  EXPECT_EQ(app::parseOptions({"--headles"}).error, "unknown option \"--headles\"");
}

using app::testing::Program;
using app::testing::runProgram;

TEST_F(Program, HeadlessSampleRunPrintsTheLifecycle) {
  auto [code, out] = runProgram("--headless --scene " CRASHWAY_CONTENT_DIR "/samples/lifecycle.json --seconds 3 --prefs " +
                                (dir / "p.db").string());
  EXPECT_EQ(code, 0) << out;
  // The times build on each other: the first frame comes at 1/60 s, shown as 0.017, and the later
  // steps at 0.5, 1.5 and 2.0 s after it. The destroy line falls at 3.000 s, where --seconds 3
  // ends the run.
  for (const char* line : {"logger: wake at 0.000 s", "logger: first frame at 0.017 s", "logger: delayed call at 0.517 s",
                           "late: wake at 0.517 s", "logger: routine done at 1.517 s", "logger: disable at 2.017 s",
                           "logger: destroy at 3.000 s"})
    EXPECT_NE(out.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << out;
}

TEST_F(Program, AScriptPlaysASoloRaceOfTheGameHeadless) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the program reads it. Hold is pressed at 4 s and never released.
  std::ofstream(dir / "solo.txt") << "1 click UI/Menu/Solo\n4 press UI/HUD/Hold\n";
  auto [code, out] = runProgram("--headless --script " + (dir / "solo.txt").string() + " --seconds 30 --seed 3 --prefs " +
                                (dir / "p.db").string());
  EXPECT_EQ(code, 0) << out;
  for (const char* line : {"FirstTime", "Start Normal Level", "Finished:Player", "Saved Level:1"})
    EXPECT_NE(out.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << out;
  EXPECT_EQ(out.find("warning"), std::string::npos) << out;
}

TEST_F(Program, WithoutADisplayTheWindowSaysSoAndExitsInsteadOfRunningUnseen) {
  // The variables are removed for the child process alone. SDL_VIDEODRIVER goes too, because it
  // could select an SDL driver that needs no display.
  auto [code, out] = runProgram("--prefs " + (dir / "p.db").string() + " --seconds 30", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("crashway: no display to open a window on"), std::string::npos) << out;
  EXPECT_NE(out.find("crashway --headless runs without a window"), std::string::npos) << out;
}

TEST_F(Program, UsageErrorsExitWith2AndContentErrorsWith1) {
  auto [code, out] = runProgram("--headless --seconds abc");
  // Exit code 2 stands for a mistake in the command line or script, 1 for a scene that cannot be
  // loaded.
  EXPECT_EQ(code, 2);
  EXPECT_NE(out.find("crashway: --seconds takes a positive number"), std::string::npos) << out;

  std::ofstream(dir / "bad.json") << R"({"scene": [{"name": "A", "components": [{"type": "Nope"}]}]})";
  std::tie(code, out) = runProgram("--headless --scene " + (dir / "bad.json").string() + " --prefs " + (dir / "p.db").string());
  EXPECT_EQ(code, 1);
  // The message gives the place inside the JSON: first object of the scene, its first component,
  // the type field.
  EXPECT_NE(out.find("bad.json: /scene/0/components/0/type: unknown component type \"Nope\""), std::string::npos) << out;

  std::ofstream(dir / "bad.txt") << "1 press UI/Hold\n0.5 back\n";
  std::tie(code, out) = runProgram("--headless --script " + (dir / "bad.txt").string() + " --prefs " + (dir / "p.db").string());
  EXPECT_EQ(code, 2);
  EXPECT_NE(out.find("bad.txt:2: times must not go backwards"), std::string::npos) << out;
  // The window reads its script before it opens, so a broken one never shows a window.
  std::tie(code, out) = runProgram("--script " + (dir / "bad.txt").string() + " --prefs " + (dir / "p.db").string());
  // Code 2 rather than 1 also shows that the script is judged before a missing display could end
  // the run.
  EXPECT_EQ(code, 2);
  EXPECT_NE(out.find("bad.txt:2: times must not go backwards"), std::string::npos) << out;
}

}  // namespace
