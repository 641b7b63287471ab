/*
 * Thins a run's per-frame car places down to turning points, looks places up between them, and
 * stores the run as compact bytes. GhostTrack gathers rounded points during the race; encodeGhost
 * writes them as differences from one point to the next, closed by a hash; decodeGhost checks that
 * hash and then each bound while it rebuilds the points. placeAt interpolates in the result, which
 * relies on frames that strictly rise.
 */
#include "app/replay/ghost_run.h"

#include <algorithm>
#include <cmath>

#include "app/replay/byte_stream.h"
#include "app/replay/fnv_hash.h"

namespace app::replay {

namespace {

constexpr std::string_view kMagic = "CWGR";
// Distances are kept to a thousandth of a path unit, far below a pixel on the road.
constexpr double kDistanceSteps = 1000.0;
// A point this close to the line through its neighbours is on it.
constexpr float kOnLine = 1.5f / 1000.0f;
// Tracks are a few dozen units long; anything far outside is no distance a car drove.
constexpr std::int64_t kFarthest = 100000 * 1000;
constexpr int kMostCrashes = 100000;

std::int64_t steps(float distance) { return std::llround(static_cast<double>(distance) * kDistanceSteps); }
float fromSteps(std::int64_t s) { return static_cast<float>(static_cast<double>(s) / kDistanceSteps); }

float along(const GhostPoint& a, const GhostPoint& b, std::uint32_t frame) {
  const float t = static_cast<float>(frame - a.frame) / static_cast<float>(b.frame - a.frame);
  return a.distance + (b.distance - a.distance) * t;
}

// Rounding shifts each distance by up to half a step, so a straight drive can miss its line by a
// whole step; the 1.5 steps allowed absorb that. A change of `shown` always breaks the line.
bool onLine(const GhostPoint& a, const GhostPoint& b, const GhostPoint& c) {
  return a.shown == b.shown && b.shown == c.shown && std::abs(along(a, c, b.frame) - b.distance) <= kOnLine;
}

}  // namespace

bool betterRun(const GhostRun& run, const GhostRun& than) {
  if (run.crashes != than.crashes) return run.crashes < than.crashes;
  return run.frames < than.frames;
}

// Finds the first point past `frame` and interpolates from the one before it: between (0, 0.0) and
// (10, 5.0), frame 4 gives 2.0. `shown` comes from the earlier point, so it switches exactly at a
// stored frame.
GhostPlace placeAt(const GhostRun& run, std::uint32_t frame) {
  if (run.points.empty()) return {};
  auto after = std::upper_bound(run.points.begin(), run.points.end(), frame,
                                [](std::uint32_t f, const GhostPoint& p) { return f < p.frame; });
  if (after == run.points.begin()) return {run.points.front().distance, run.points.front().shown};
  const GhostPoint& a = *(after - 1);
  if (after == run.points.end() || a.frame == frame) return {a.distance, a.shown};
  return {along(a, *after, frame), a.shown};
}

// After frames 0, 1, 2 at 0, 0.5, 1.0, the middle point is dropped as on the line; if frame 3
// stays at 1.0, the line from the start gives 0.667 at frame 2, so frame 2 is kept as a turn.
void GhostTrack::add(GhostPoint point) {
  point.distance = fromSteps(steps(point.distance));
  if (pending_ && !kept_.empty() && onLine(kept_.back(), *pending_, point)) {
    pending_ = point;
    return;
  }
  if (pending_) {
    if (kept_.size() == kGhostMostPoints) overflow_ = true;
    else kept_.push_back(*pending_);
  }
  pending_ = point;
}

std::optional<std::vector<GhostPoint>> GhostTrack::points() const {
  // The pending point counts too: 2000 kept points plus one pending are already too many.
  if (overflow_ || kept_.size() + (pending_ ? 1 : 0) > kGhostMostPoints) return std::nullopt;
  std::vector<GhostPoint> out = kept_;
  if (pending_) out.push_back(*pending_);
  return out;
}

std::string encodeGhost(const GhostRun& run) {
  ByteWriter w;
  w.raw(kMagic);
  w.count(kGhostFormat);
  w.count(static_cast<std::uint64_t>(run.level));
  w.count(static_cast<std::uint64_t>(run.car));
  w.count(static_cast<std::uint64_t>(run.crashes));
  w.count(run.frames);
  w.count(run.points.size());
  std::uint32_t frame = 0;
  std::int64_t at = 0;
  for (const GhostPoint& p : run.points) {
    // The lowest bit carries `shown` and the rest the frame gap: 12 frames on and shown is written
    // as 25.
    w.count((std::uint64_t{p.frame - frame} << 1) | (p.shown ? 1u : 0u));
    // Subtracting rounded positions, not rounding each difference, keeps errors from adding up
    // along the run.
    w.number(steps(p.distance) - at);
    frame = p.frame;
    at = steps(p.distance);
  }
  w.fixed64(fnv1a(w.bytes()));
  return w.bytes();
}

DecodedGhost decodeGhost(std::string_view bytes, int level) {
  auto damaged = [](std::string why) { return DecodedGhost{std::nullopt, "it is damaged (" + why + ")"}; };
  if (bytes.size() < kMagic.size() + 8 || bytes.substr(0, kMagic.size()) != kMagic) {
    return {std::nullopt, "it is not a ghost run"};
  }
  ByteReader check(bytes.substr(bytes.size() - 8));
  if (check.fixed64() != fnv1a(bytes.substr(0, bytes.size() - 8))) return damaged("its check does not match");
  ByteReader in(bytes.substr(kMagic.size(), bytes.size() - kMagic.size() - 8));
  // Read before the other fields, since another layout may order them differently.
  if (const std::uint64_t format = in.count(); format != kGhostFormat) {
    return {std::nullopt, "it has the layout of format " + std::to_string(format) + ", not the format " +
                              std::to_string(kGhostFormat) + " this game keeps"};
  }
  GhostRun run;
  const std::uint64_t storedLevel = in.count(), car = in.count(), crashes = in.count(), frames = in.count(),
                      count = in.count();
  if (!in.good()) return damaged("cut short");
  if (storedLevel != static_cast<std::uint64_t>(level))
    return damaged("it was driven on level " + std::to_string(storedLevel + 1));
  if (car > 1000 || crashes > kMostCrashes) return damaged("a car or a count of knock-overs no run has");
  // Bounding `count` here also limits how often the loop below can run.
  if (frames > kGhostLongestRun || count > kGhostMostPoints) return damaged("longer than a run may be");
  if (count == 0) return damaged("it holds no place of the car");
  run.level = level;
  run.car = static_cast<int>(car);
  run.crashes = static_cast<int>(crashes);
  run.frames = static_cast<std::uint32_t>(frames);
  std::uint64_t frame = 0;
  std::int64_t at = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t step = in.count();
    const std::int64_t moved = in.number();
    if (!in.good()) return damaged("cut short");
    frame += step >> 1;
    // Checked before the addition so that `at` cannot overflow; twice the farthest distance is the
    // longest jump between two permitted places.
    if (moved < -2 * kFarthest || moved > 2 * kFarthest) return damaged("its frames or distances are out of order");
    at += moved;
    // The first point must have a gap of zero and each later one a gap above zero, which makes
    // frames start at 0 and strictly rise.
    if ((i == 0) != (step >> 1 == 0) || frame > frames || at < -kFarthest || at > kFarthest)
      return damaged("its frames or distances are out of order");
    run.points.push_back({static_cast<std::uint32_t>(frame), fromSteps(at), (step & 1) != 0});
  }
  if (frame != frames) return damaged("it does not end at its finish");
  if (in.left() != 0) return damaged("it has bytes after its end");
  return {std::move(run), {}};
}

}  // namespace app::replay
