// Recording and playing back through the program itself: a race the bot played and recorded
// plays back to "replay matches"; the same race with one thing changed diverges and says
// when and in which part, and a replay of other content is refused before it plays.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"
#include "app/run_program.h"

namespace {

using app::replay::InputKind;
using app::replay::Replay;
using app::testing::Program;
using app::testing::runProgram;

// The test's folder, `dir`, comes from the base fixture. The runs expect three exit codes: 0 when
// the replay matches, 1 when it diverges and 2 when the file is refused.
class ReplayProgram : public Program {
 protected:
  // One solo race of the bot on a fresh progress file, recorded.
  Replay recordRace() {
    // The file stays in the folder under this name, and the matching test plays it back from
    // there.
    const std::string file = (dir / "race.replay").string();
    auto [code, out] = runProgram("--headless --autoplay --races 1 --seed 5 --prefs " + (dir / "p.db").string() +
                                  " --record " + file);
    EXPECT_EQ(code, 0) << out;
    auto read = app::replay::readReplayFile(file);
    EXPECT_TRUE(read.replay) << read.error;
    // A fatal assertion cannot be used in a function that returns a value, so a failed read gives
    // an empty replay, which the caller can tell by its number of races.
    return read.replay ? *read.replay : Replay{};
  }
};

TEST_F(ReplayProgram, ARecordedRaceMatchesAndAChangedOneDivergesSayingHow) {
  const Replay recorded = recordRace();
  ASSERT_EQ(recorded.races.size(), 1u);
  // The cases below reach for frame 500 and the sixth digest, so a shorter race would put them out
  // of range.
  ASSERT_GT(recorded.races[0].frameLengths.size(), 600u);
  EXPECT_EQ(runProgram("--headless --replay " + (dir / "race.replay").string()),
            (std::pair<int, std::string>{0, "replay matches\n"}));

  struct Case {
    const char* what;
    std::function<void(Replay&)> change;
    int code;
    std::string says;  // the start of the output
  };
  // The first case alters only a recorded digest, not the race, so coins is the one part named.
  // The second changes what is played: at 60 frames a second frame 500 comes at about 8.3 s, and
  // the difference is expected at the 9.0 s digest.
  const std::vector<Case> cases = {
      {"the coins of the sixth digest", [](Replay& r) { r.races[0].digests[5].parts[2] ^= 1; }, 1,
       "replay diverged at 6.0 s: coins\n"},
      {"a frame of the race twice as long", [](Replay& r) { r.races[0].frameLengths[500] *= 2.0f; }, 1,
       "replay diverged at 9.0 s: racers' places"},
      {"the first press of the move control half a second late",
       [](Replay& r) {
         for (auto& in : r.races[0].inputs)
           if (in.kind == InputKind::Press) {
             // Thirty frames are half a second at 60 a second. Only the first press moves; the
             // others keep their frames.
             in.frame += 30;
             break;
           }
       },
       1, "replay diverged at "},
      {"another seed for the random draws", [](Replay& r) { r.races[0].start.randomSeed ^= 1; }, 1, "replay diverged at "},
  };
  for (const Case& c : cases) {
    // Each case starts from the untouched recording, so changes do not add up. Writing the file
    // seals it anew, and the playback has to find the difference, not the file's check.
    Replay changed = recorded;
    c.change(changed);
    const std::string file = (dir / "changed.replay").string();
    std::string error;
    ASSERT_TRUE(app::replay::writeReplayFile(file, changed, error)) << error;
    auto [code, out] = runProgram("--headless --replay " + file);
    EXPECT_EQ(code, c.code) << c.what << "\n" << out;
    EXPECT_EQ(out.rfind(c.says, 0), 0u) << c.what << "\n" << out;
  }
}

TEST_F(ReplayProgram, AReplayOfOtherContentNamesTheFileAndPlaysNothing) {
  Replay r = recordRace();
  // Flipping bits gives a different digest whatever the recorded one was.
  r.contentDigest ^= 0xFF;
  const std::string file = (dir / "other.replay").string();
  std::string error;
  ASSERT_TRUE(app::replay::writeReplayFile(file, r, error)) << error;
  auto [code, out] = runProgram("--headless --replay " + file);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(out.rfind("crashway: " + file + ": recorded on other content than this game's", 0), 0u) << out;
  EXPECT_EQ(out.find("Start Normal Level"), std::string::npos) << out;
}

TEST_F(ReplayProgram, ADamagedFileNamesTheFileAndWhatIsWrong) {
  const std::string file = (dir / "cut.replay").string();
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // program opens the file. The text after the version is longer than 8 bytes, so its end is taken
  // for the check and does not match.
  std::ofstream(file, std::ios::binary) << "CRASHWAY REPLAY\n\x01 and then nothing";
  auto [code, out] = runProgram("--headless --replay " + file);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(out, "crashway: " + file + ": damaged: its contents do not match their check (cut short or changed)\n");
}

}  // namespace
