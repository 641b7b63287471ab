#pragma once
// A ghost run: the player's best finished solo run of a level, kept in the saved progress and
// driven beside the player the next time that level is raced alone. It holds where the car
// stood on its path at each frame of the race (from the countdown's end to the finish), not
// the inputs: the hazards of a live race differ, and the ghost must show the run as it was.
// The car's motion is a run of straight stretches (a constant speed between a press, a
// release, a zone, a knock-over and the reset), so only the frames where it turns are kept.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::replay {

// The layout of a stored ghost run this game writes; a run of another layout is dropped.
inline constexpr std::uint32_t kGhostFormat = 1;
// At most this many turning points (a player tapping the control all race long) and frames
// (six minutes): a run beyond either is not kept, and a stored one beyond them is damaged.
inline constexpr std::size_t kGhostMostPoints = 2000;
inline constexpr std::uint32_t kGhostLongestRun = 6 * 60 * 60;

struct GhostPoint {
  std::uint32_t frame = 0;  // race frames since the countdown's end
  float distance = 0.0f;    // along the player's path
  bool shown = true;        // false while the car lay knocked apart
  bool operator==(const GhostPoint&) const = default;
};

struct GhostRun {
  int level = 0;  // the level's index it was driven on
  int car = 0;    // the car id it drove
  int crashes = 0;
  std::uint32_t frames = 0;        // from the countdown's end to the finish
  std::vector<GhostPoint> points;  // frames rising from 0 to `frames`; straight between
  bool operator==(const GhostRun&) const = default;
};

// Fewer knock-overs, and with as many, a faster finish.
bool betterRun(const GhostRun& run, const GhostRun& than);

// Where the run's car stood at `frame` (held at its finish after it).
struct GhostPlace {
  float distance = 0.0f;
  bool shown = true;
};
GhostPlace placeAt(const GhostRun& run, std::uint32_t frame);

// Gathers a run frame by frame, keeping only its turning points (distances to a thousandth).
class GhostTrack {
 public:
  void add(GhostPoint point);
  // The points so far; nullopt once there were more than a run may keep.
  std::optional<std::vector<GhostPoint>> points() const;

 private:
  std::vector<GhostPoint> kept_;
  std::optional<GhostPoint> pending_;  // the latest point, kept once the next leaves its line
  bool overflow_ = false;
};

std::string encodeGhost(const GhostRun& run);
// The run stored for `level`, or what is wrong with the bytes (in words for a warning).
struct DecodedGhost {
  std::optional<GhostRun> run;
  std::string problem;
};
DecodedGhost decodeGhost(std::string_view bytes, int level);

}  // namespace app::replay
