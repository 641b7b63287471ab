// The replay file: what is written reads back the same, and every kind of bad file is refused
// with what is wrong with it, never read as some other race.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/replay/byte_stream.h"
#include "app/replay/fnv_hash.h"
#include "app/replay/replay_file.h"

namespace {

using app::replay::Digest;
using app::replay::Input;
using app::replay::InputKind;
using app::replay::RaceReplay;
using app::replay::Replay;

// The lists are picked apart by index in the refusal cases below, so their order matters:
// inputs[0] must stay the press with a widget, inputs[3] the ad, and digests[0] the one of frame
// 2. The race has to be sound as it stands, or a case would be refused for something other than
// its own change.
RaceReplay sampleRace() {
  RaceReplay r;
  r.level = 17;
  r.mode = 1;
  r.cars = {3, 5, 8};
  r.start.session.level = 17;
  r.start.session.mode = 1;
  r.start.session.phase = 4;
  r.start.session.nextStartNormal = false;
  r.start.session.coins = -4;
  r.start.session.finishingOrder = {"Rex", "Player"};
  // The highest bit is set, so a seed squeezed through a signed or narrower number would not come
  // back the same.
  r.start.randomSeed = 0xFEEDFACECAFEBEEFull;
  r.start.randomDrawn = 1234;
  r.start.time.gameTime = 81.25;
  r.start.time.realTime = 90.5;
  r.start.time.frameCount = 4870;
  r.start.time.timeScale = 0.0f;
  r.start.ads.now = 90.5;
  r.start.ads.init = 2;
  r.start.ads.slots = {{2, 0.0}, {1, 92.5}, {2, 0.0}};
  r.start.ads.autoOutcome = 2;
  r.start.ads.news = {{engine::AdNotifier::Kind::Finish, "video", engine::AdResult::Skipped}};
  // The second entry was looked up and not found. That must stay apart from a stored 0, which is
  // why the value is optional.
  r.start.prefs = {{"Coins", 5400}, {"Car3_Bought", std::nullopt}};
  // Six frames, numbered 0 to 5. 1/60 has no exact binary form, so the comparison after reading
  // only holds if every bit of the floats is kept.
  r.frameLengths = {1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 0.1f, 0.0125f, 0.0125f};
  Input press{1, InputKind::Press, {2, 0, 7}};
  // Two inputs share frame 3, so the file has to allow several inputs in one frame and give them
  // back in the order they were made.
  Input keys{3, InputKind::Keys, {}, 0x85};
  Input progress{3, InputKind::Progress, {}, 0, "LevelsCompleted", 17};
  Input ad{5, InputKind::Ad, {}, 1};
  r.inputs = {press, keys, progress, ad};
  // The last digest belongs to frame 5, the last of the six, because a race whose last frame has
  // no digest is refused. Its last part has all 64 bits set, to try the full width.
  r.digests = {{2, {1, 2, 3, 4}}, {5, {5, 6, 7, 0xFFFFFFFFFFFFFFFFull}}};
  return r;
}

Replay sample() {
  Replay r;
  r.gameVersion = "1.0.0";
  r.contentDigest = 42;
  r.races = {sampleRace(), sampleRace()};
  // With one frame left, the inputs at frames 1 to 5 and the digests of frames 2 and 5 would lie
  // past the end, so both are replaced along with the lengths. The only digest is then that of
  // frame 0, which is also the last frame.
  r.races[1].frameLengths = {0.02f};
  r.races[1].inputs.clear();
  r.races[1].digests = {{0, {9, 9, 9, 9}}};
  return r;
}

// The bytes with their check made anew: a file that is sound as a file but says something
// this game cannot play.
std::string resigned(std::string bytes) {
  // The check is the last 8 bytes and covers everything before it, so the old one is cut off
  // before the hash is taken. The bytes must be at least 8 long, or the size would wrap around.
  bytes.resize(bytes.size() - 8);
  app::replay::ByteWriter check;
  check.fixed64(app::replay::fnv1a(bytes));
  return bytes + check.bytes();
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const std::string bytes = app::replay::encodeReplay(sample());
  const auto read = app::replay::decodeReplay(bytes);
  ASSERT_TRUE(read.replay) << read.error;
  const Replay& r = *read.replay;
  ASSERT_EQ(r.races.size(), 2u);
  EXPECT_EQ(r.gameVersion, "1.0.0");
  EXPECT_EQ(r.contentDigest, 42u);
  const RaceReplay& race = r.races[0];
  EXPECT_EQ(race.cars, (std::array<int, 3>{3, 5, 8}));
  EXPECT_EQ(race.start.session.finishingOrder, (std::vector<std::string>{"Rex", "Player"}));
  EXPECT_EQ(race.start.session.coins, -4);
  EXPECT_FALSE(race.start.session.nextStartNormal);
  EXPECT_EQ(race.start.randomSeed, 0xFEEDFACECAFEBEEFull);
  EXPECT_EQ(race.start.time.gameTime, 81.25);
  EXPECT_EQ(race.start.time.timeScale, 0.0f);
  EXPECT_EQ(race.start.ads.slots[1].readyAt, 92.5);
  EXPECT_EQ(race.start.ads.news[0].text, "video");
  EXPECT_EQ(race.start.prefs[0].value, 5400);
  EXPECT_FALSE(race.start.prefs[1].value);
  EXPECT_EQ(race.frameLengths, sampleRace().frameLengths);
  EXPECT_EQ(race.inputs[0].widget, (std::vector<std::uint32_t>{2, 0, 7}));
  EXPECT_EQ(race.inputs[1].value, 0x85);
  EXPECT_EQ(race.inputs[2].key, "LevelsCompleted");
  EXPECT_EQ(race.inputs[2].number, 17);
  EXPECT_EQ(race.digests[1].parts[3], 0xFFFFFFFFFFFFFFFFull);
  // Writing the decoded replay again covers the fields not compared one by one above: a value the
  // reader lost or altered would change the bytes. It cannot show a field that the writer itself
  // leaves out.
  EXPECT_EQ(app::replay::encodeReplay(r), bytes);
}

TEST(ReplayFile, BadFilesAreRefusedWithWhatIsWrong) {
  const std::string good = app::replay::encodeReplay(sample());
  // The change is made before encoding, so the file gets a matching check and the refusal has to
  // come from the reader's look at the contents. Only races[0] is changed, which the messages call
  // race 1.
  const auto withRace = [](const std::function<void(RaceReplay&)>& change) {
    Replay r = sample();
    change(r.races[0]);
    return app::replay::encodeReplay(r);
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  std::string newer = good;
  // The check is left as it was and no longer matches, yet the expected message is about the
  // format. The reader must therefore look at the version before the check, so that a newer file
  // is not called damaged.
  newer[16] = 2;  // the format version after the heading's 16 bytes
  // Cut to 17 bytes, the file is its 16-byte heading and the version, with no room for a check,
  // hence "cut short". The longer cuts still have 8 last bytes to take for a check, which then
  // does not match. Among the changed races, an input at frame 6 is one past the last frame, 5.
  // Moving the second digest to frame 2 also leaves frame 5 without one, but the doubled frame is
  // what must be reported.
  const std::vector<Case> cases = {
      {"nothing at all", "", "not a Crashway replay"},
      {"a scene file", "{\"entities\": []}", "not a Crashway replay"},
      {"a newer format", newer, "made by a newer game (replay format 2; this game reads format 1 and older)"},
      {"cut after its heading", good.substr(0, 17), "damaged: it is cut short"},
      {"cut in the middle", good.substr(0, good.size() / 2), "damaged: its contents do not match"},
      {"one bit changed", flipped, "damaged: its contents do not match"},
      {"its check alone lost", good.substr(0, good.size() - 8), "damaged: its contents do not match"},
      {"bytes after the last race", resigned(good.substr(0, good.size() - 8) + "xx" + good.substr(good.size() - 8)),
       "damaged: bytes left over after the last race"},
      {"an input of an unknown kind", withRace([](RaceReplay& r) { r.inputs[0].kind = static_cast<InputKind>(9); }),
       "damaged: an input of an unknown kind in race 1"},
      {"an input after the last frame", withRace([](RaceReplay& r) { r.inputs.back().frame = 6; }),
       "damaged: an input comes after the last frame in race 1"},
      {"a frame of no length a number can tell",
       withRace([](RaceReplay& r) { r.frameLengths[2] = std::numeric_limits<float>::quiet_NaN(); }),
       "damaged: a frame's length is out of range in race 1"},
      {"a frame of a minute", withRace([](RaceReplay& r) { r.frameLengths[2] = 60.0f; }),
       "damaged: a frame's length is out of range in race 1"},
      {"a race phase the game does not have", withRace([](RaceReplay& r) { r.start.session.phase = 7; }),
       "damaged: the race session's phase or level choice is unknown in race 1"},
      {"a mode the game does not have", withRace([](RaceReplay& r) { r.start.session.mode = 2; }),
       "damaged: the race session's mode is unknown in race 1"},
      {"more random draws than a day of racing makes", withRace([](RaceReplay& r) { r.start.randomDrawn = 1ull << 40; }),
       "damaged: the count of random draws is out of range in race 1"},
      {"a game time that is no number",
       withRace([](RaceReplay& r) { r.start.time.gameTime = std::numeric_limits<double>::infinity(); }),
       "damaged: the game time is not a number in race 1"},
      {"a last frame without its digest", withRace([](RaceReplay& r) { r.digests.pop_back(); }),
       "damaged: the race's last frame has no digest in race 1"},
      {"two digests of one frame", withRace([](RaceReplay& r) { r.digests[1].frame = 2; }),
       "damaged: two digests of one frame in race 1"},
      {"a widget without a place", withRace([](RaceReplay& r) { r.inputs[0].widget.clear(); }),
       "damaged: a widget without a place in race 1"},
      {"an ad that ends in no known way", withRace([](RaceReplay& r) { r.inputs[3].value = 7; }),
       "damaged: an ad's outcome is unknown in race 1"},
  };
  for (const Case& c : cases) {
    const auto read = app::replay::decodeReplay(c.bytes);
    EXPECT_FALSE(read.replay) << c.what;
    // A position of 0 means the message starts with the expected words; what follows them is free
    // to differ.
    EXPECT_EQ(read.error.rfind(c.error, 0), 0u) << c.what << ": " << read.error;
  }
}

// A count far beyond what the file holds is refused before anything is made for it.
TEST(ReplayFile, ACountLongerThanTheFileIsDamageNotAnAllocation) {
  // Written by hand, since the encoder only writes counts of races it really has. The order is the
  // file's own: heading, format, game version, content digest, number of races.
  app::replay::ByteWriter w;
  w.raw("CRASHWAY REPLAY\n");
  w.count(1);
  w.text("1.0.0");
  w.fixed64(0);
  w.count(std::uint64_t{1} << 60);  // races
  // The check is good, so the reader gets past it to the count. Without it the file would be
  // refused earlier and the count never tried.
  w.fixed64(app::replay::fnv1a(w.bytes()));
  const auto read = app::replay::decodeReplay(w.bytes());
  EXPECT_FALSE(read.replay);
  EXPECT_EQ(read.error, "damaged: the number of races is out of range");
}

TEST(ReplayFile, AFileThatCannotBeReadIsNamed) {
  const auto read = app::replay::readReplayFile("no/such/folder/race.replay");
  EXPECT_FALSE(read.replay);
  EXPECT_EQ(read.error.rfind("no/such/folder/race.replay: cannot read the replay", 0), 0u) << read.error;
}

}  // namespace
