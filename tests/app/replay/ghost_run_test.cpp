// A ghost run as it is kept: which run is better, the turning points a run is cut down to and
// the places they give back, and what the reader makes of bytes no game wrote.
#include "app/replay/ghost_run.h"

#include <gtest/gtest.h>

#include "app/replay/byte_stream.h"
#include "app/replay/fnv_hash.h"

namespace {

using app::replay::GhostPoint;
using app::replay::GhostRun;

TEST(GhostRun, FewerKnockOversWinThenTheFasterFinish) {
  struct Case {
    int crashes, frames, thanCrashes, thanFrames;
    bool better;
  };
  for (const Case& c : {Case{0, 2000, 1, 900, true}, Case{1, 900, 0, 2000, false}, Case{1, 899, 1, 900, true},
                        Case{1, 900, 1, 900, false}, Case{2, 901, 2, 900, false}}) {
    GhostRun run{.crashes = c.crashes, .frames = static_cast<std::uint32_t>(c.frames)};
    GhostRun than{.crashes = c.thanCrashes, .frames = static_cast<std::uint32_t>(c.thanFrames)};
    EXPECT_EQ(app::replay::betterRun(run, than), c.better) << c.crashes << " " << c.frames;
  }
}

// A run as the player drives it, frame by frame: off at 1.8 a second, a stop, a knock-over
// that leaves the car lying for a second and puts it back at its checkpoint, and on again.
std::vector<GhostPoint> drivenFrames() {
  std::vector<GhostPoint> frames;
  float d = 0.0f;
  for (std::uint32_t f = 0; f <= 600; ++f) {
    const bool stopped = f > 120 && f <= 180;
    const bool knocked = f > 300 && f <= 360;
    if (f == 361) d = 5.0f;  // the checkpoint behind
    else if (f > 0 && !stopped && !knocked) d += 1.8f / 60.0f;
    frames.push_back({f, d, !knocked});
  }
  return frames;
}

TEST(GhostRun, ARunKeepsItsTurningPointsAndGivesBackEveryFrame) {
  app::replay::GhostTrack track;
  const std::vector<GhostPoint> frames = drivenFrames();
  for (const GhostPoint& p : frames) track.add(p);
  const auto points = track.points();
  ASSERT_TRUE(points);
  EXPECT_LE(points->size(), 10u) << "straight stretches need only their ends";
  GhostRun run{.frames = 600, .points = *points};
  for (const GhostPoint& p : frames) {
    const app::replay::GhostPlace at = app::replay::placeAt(run, p.frame);
    EXPECT_NEAR(at.distance, p.distance, 0.002f) << "frame " << p.frame;
    EXPECT_EQ(at.shown, p.shown) << "frame " << p.frame;
  }
  EXPECT_EQ(app::replay::placeAt(run, 5000).distance, points->back().distance) << "held at its finish";
}

TEST(GhostRun, ARunThatTurnsMoreOftenThanAnyKeptIsNotKept) {
  app::replay::GhostTrack track;
  float d = 0.0f;
  for (std::uint32_t f = 0; f < 2 * app::replay::kGhostMostPoints + 10; ++f) {
    d += (f % 2 == 0) ? 0.03f : 0.0f;  // a new speed at every frame
    track.add({f, d, true});
  }
  EXPECT_FALSE(track.points());
}

GhostRun aRun() {
  app::replay::GhostTrack track;
  for (const GhostPoint& p : drivenFrames()) track.add(p);
  return GhostRun{.level = 4, .car = 2, .crashes = 1, .frames = 600, .points = *track.points()};
}

TEST(GhostRun, ReadsBackAsWritten) {
  const GhostRun run = aRun();
  const std::string bytes = app::replay::encodeGhost(run);
  EXPECT_LT(bytes.size(), 64u);
  const auto read = app::replay::decodeGhost(bytes, 4);
  ASSERT_TRUE(read.run) << read.problem;
  EXPECT_EQ(*read.run, run);
}

// The body of a kept run (after its four-letter mark, before its check) sealed as a game
// would seal it, so that the reader gets past the check to what the body says.
std::string sealed(const std::string& body) {
  app::replay::ByteWriter w;
  w.raw("CWGR");
  w.raw(body);
  w.fixed64(app::replay::fnv1a(w.bytes()));
  return w.bytes();
}

std::string body(std::uint64_t format, std::uint64_t level, std::uint64_t frames,
                 const std::vector<std::pair<std::uint64_t, std::int64_t>>& points) {
  app::replay::ByteWriter w;
  for (std::uint64_t v : {format, level, std::uint64_t{0}, std::uint64_t{0}, frames, std::uint64_t{points.size()}})
    w.count(v);
  for (const auto& [step, moved] : points) {
    w.count(step);
    w.number(moved);
  }
  return w.bytes();
}

TEST(GhostRun, BytesNoGameWroteAreRefusedSayingWhy) {
  const std::string good = app::replay::encodeGhost(aRun());
  std::string flipped = good;
  flipped[10] ^= 0x04;
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;
  };
  const Case cases[] = {
      {"Garbage", "not a ghost at all", "it is not a ghost run"},
      {"CutShort", good.substr(0, good.size() - 3), "its check does not match"},
      {"AByteChanged", flipped, "its check does not match"},
      {"AnOldLayout", sealed(body(0, 4, 10, {{1, 0}, {21, 300}})), "format 0, not the format 1"},
      {"ANewerLayout", sealed(body(2, 4, 10, {{1, 0}, {21, 300}})), "format 2"},
      {"AnotherLevel", sealed(body(1, 5, 10, {{1, 0}, {21, 300}})), "driven on level 6"},
      {"BodyCutShort", sealed(body(1, 4, 10, {{1, 0}, {21, 300}}).substr(0, 8)), "cut short"},
      {"FramesBackwards", sealed(body(1, 4, 10, {{1, 0}, {1, 300}})), "out of order"},
      {"NotFromTheStart", sealed(body(1, 4, 10, {{3, 0}, {21, 300}})), "out of order"},
      {"PastItsFinish", sealed(body(1, 4, 10, {{1, 0}, {23, 300}})), "out of order"},
      {"EndsBeforeItsFinish", sealed(body(1, 4, 10, {{1, 0}, {19, 300}})), "does not end at its finish"},
      {"FarOffTheTrack", sealed(body(1, 4, 10, {{1, 0}, {21, std::int64_t{1} << 60}})), "out of order"},
      {"TooLong", sealed(body(1, 4, app::replay::kGhostLongestRun + 1, {{1, 0}})), "longer than a run may be"},
      {"NoPoints", sealed(body(1, 4, 0, {})), "no place of the car"},
      {"BytesAfterItsEnd", sealed(body(1, 4, 10, {{1, 0}, {21, 300}}) + "x"), "bytes after its end"},
  };
  for (const Case& c : cases) {
    const auto read = app::replay::decodeGhost(c.bytes, 4);
    EXPECT_FALSE(read.run) << c.name;
    EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.name << ": " << read.problem;
  }
}

}  // namespace
