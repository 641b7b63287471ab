#pragma once
// A recorded race: everything its outcome depends on (where the game stood when its scene
// loaded, each frame's length, every input with the frame it reached) and, once a second, a
// digest of the race as it went, so that playing it back tells whether it went the same way.
// A race's recording runs from one scene load to the next: a race started from the start menu
// begins with the menu that started it, and each ends with the click that left its results.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/simulated_ad_service.h"
#include "engine/sched/time.h"

namespace app::replay {

// The newest layout this game writes and reads; a file of a newer one is refused.
inline constexpr std::uint32_t kFormatVersion = 1;

enum class InputKind : std::uint8_t {
  Press,    // a hold area pressed
  Release,  // a hold area let go
  Click,    // a button clicked
  Keys,     // the keys the game reads changed (held keys, the back key going down)
  Ad,       // the player ended the ad on screen
  Progress, // a saved-progress entry set from outside the game (the campaign's next level)
};
inline constexpr std::uint8_t kLastInputKind = static_cast<std::uint8_t>(InputKind::Progress);

// Keys input: one bit per engine::Key held, and this bit for the back key going down.
inline constexpr std::uint8_t kBackKeyBit = 0x80;

struct Input {
  std::uint32_t frame = 0;  // the race's frame whose input phase it reaches (0 is the first)
  InputKind kind = InputKind::Press;
  // Press, Release, Click: the widget's entity as child indices down from the scene's roots.
  std::vector<std::uint32_t> widget;
  std::uint8_t value = 0;  // Keys: the bits above; Ad: an engine::AdResult
  std::string key;         // Progress: the entry and its new value
  int number = 0;
};

// What each part of the digest sums up; a replay that goes another way names the parts.
enum class DigestPart : std::uint8_t { Places, KnockOvers, Coins, Phase };
inline constexpr std::size_t kDigestParts = 4;
const char* digestPartName(DigestPart part);

struct Digest {
  std::uint32_t frame = 0;  // taken at the end of this frame
  std::array<std::uint64_t, kDigestParts> parts{};
};

// A saved-progress entry as the race first found it.
struct PrefEntry {
  std::string key;
  std::optional<int> value;  // none: the key held nothing
};

// The race session (state/race_session.h) as the race found it.
struct SessionState {
  int phase = 0;     // a game::RacePhase
  int mode = -1;
  int level = 0;
  int chosenBy = 0;  // a game::LevelChoice
  int bonusLevel = 0;
  bool nextStartNormal = true;
  int crashes = 0;
  int coins = 0;
  std::vector<std::string> finishingOrder;
  int rewardType = 0;
  bool rewardPending = false;
};

// Where the game stood when the race's scene loaded.
struct StartState {
  // The game state that outlives scene loads: the race session and the rest.
  SessionState session;
  int p2Skin = 0, p3Skin = 0;
  bool startMenu = false;
  int shopSelectedCar = 0;
  // The random draws: the run's seed and how many numbers were drawn before the race.
  std::uint64_t randomSeed = 0;
  std::uint64_t randomDrawn = 0;
  engine::Time time;
  engine::SimulatedAdService::Moment ads;
  // Every saved-progress entry the race read before writing it.
  std::vector<PrefEntry> prefs;
};

struct RaceReplay {
  // What the race was, as the player would tell it: the level, its mode, each racer's car.
  int level = 0;  // the normal level's number, or the bonus level's when `bonus`
  bool bonus = false;
  int mode = 0;   // 0 solo, 1 versus
  std::array<int, 3> cars{};  // the player's car id, the two opponents' catalogue entries

  StartState start;
  std::vector<float> frameLengths;  // the real seconds handed to each frame
  std::vector<Input> inputs;        // in the order they came
  std::vector<Digest> digests;      // in frame order; the last one ends the race
};

struct Replay {
  std::uint32_t format = kFormatVersion;
  std::string gameVersion;
  std::uint64_t contentDigest = 0;
  std::vector<RaceReplay> races;
};

}  // namespace app::replay
