/*
 * Turns a Replay into bytes and back. The write functions put the fields down one after another
 * with no names or tags, and Decoder's methods read them in that same order, so a change to one
 * side needs the same change on the other. decodeReplay goes from the outside in: the magic text,
 * the format version, the check at the end, and only then the body. Decoder does not stop at a bad
 * value by itself: it notes the first problem, and its loops and the final result look at ok().
 */
#include "app/replay/replay_file.h"

#include <cmath>
#include <fstream>

#include "app/replay/byte_stream.h"
#include "app/replay/fnv_hash.h"
#include "engine/core/bit_copy.h"
#include "engine/data/content_file.h"

namespace app::replay {

namespace {

constexpr std::string_view kMagic = "CRASHWAY REPLAY\n";
// Bounds that no real recording comes near; past them a file is damaged, not long.
constexpr std::uint64_t kMostRaces = 10000;
constexpr std::uint64_t kMostFrames = 6'000'000;  // over a day at 60 frames a second
constexpr std::uint64_t kMostWidgetDepth = 64;
constexpr std::uint64_t kMostChildIndex = 1'000'000;
constexpr std::uint64_t kMostPrefs = 10000;
constexpr std::uint64_t kMostAdSlots = 64;
constexpr std::uint64_t kMostAdNews = 1000;
constexpr std::uint64_t kMostFinishers = 100;
// This and the next bound copy the last values of enums kept elsewhere. If either enum grows, its
// bound must follow, or the decoder refuses recordings that hold the new value.
constexpr int kLastRacePhase = 6;    // game::RacePhase::Paused
constexpr int kLastLevelChoice = 2;  // game::LevelChoice::BonusDraw
constexpr std::size_t kLongestText = 4096;
constexpr float kLongestFrame = 10.0f;
// A race starts its draws by drawing the recorded count again: a game draws a few hundred
// numbers a race, and this many take seconds to draw, not hours.
constexpr std::uint64_t kMostRandomDrawn = 1'000'000'000;

void writeTime(ByteWriter& w, const engine::Time& t) {
  w.real32(t.frameTime);
  w.real32(t.unscaledFrameTime);
  w.real(t.gameTime);
  w.real(t.realTime);
  w.real32(t.timeScale);
  w.real32(t.physicsStep);
  w.number(t.maxPhysicsStepsPerFrame);
  w.number(t.targetFrameRate);
  w.flag(t.vsync);
  w.count(t.frameCount);
}

void writeAds(ByteWriter& w, const engine::SimulatedAdService::Moment& m) {
  w.real(m.now);
  w.number(m.init);
  w.real(m.initDoneAt);
  w.count(m.slots.size());
  for (const auto& s : m.slots) {
    w.number(s.state);
    w.real(s.readyAt);
  }
  w.number(m.showing);
  w.real(m.showStartedAt);
  w.number(m.autoOutcome);
  w.flag(m.bannerVisible);
  w.number(m.bannerPosition);
  w.count(m.news.size());
  for (const auto& n : m.news) {
    w.number(static_cast<int>(n.kind));
    w.text(n.text);
    w.number(static_cast<int>(n.result));
  }
}

void writeSession(ByteWriter& w, const SessionState& s) {
  // The order here is the file's, not that of SessionState: eight numbers, then two flags, then
  // the names. Decoder::session() lists the same eight in the same order, and swapping two on one
  // side alone would still decode, but into the wrong fields.
  for (int v : {s.phase, s.mode, s.level, s.chosenBy, s.bonusLevel, s.crashes, s.coins, s.rewardType}) w.number(v);
  w.flag(s.nextStartNormal);
  w.flag(s.rewardPending);
  w.count(s.finishingOrder.size());
  for (const std::string& name : s.finishingOrder) w.text(name);
}

void writeStart(ByteWriter& w, const StartState& s) {
  writeSession(w, s.session);
  for (int v : {s.p2Skin, s.p3Skin, s.shopSelectedCar}) w.number(v);
  w.flag(s.startMenu);
  w.fixed64(s.randomSeed);
  w.count(s.randomDrawn);
  writeTime(w, s.time);
  writeAds(w, s.ads);
  w.count(s.prefs.size());
  for (const PrefEntry& p : s.prefs) {
    w.text(p.key);
    // The flag keeps an entry that held nothing apart from one that held 0; a value follows only
    // after a yes.
    w.flag(p.value.has_value());
    if (p.value) w.number(*p.value);
  }
}

// Frame lengths as runs of one length: a headless race is one run.
void writeFrames(ByteWriter& w, const std::vector<float>& lengths) {
  // The total comes first so that the reader knows when the runs are complete. Lengths 0.5, 0.5,
  // 0.25 are written as 3, then 2 of 0.5, then 1 of 0.25.
  w.count(lengths.size());
  for (std::size_t i = 0; i < lengths.size();) {
    // Comparing bits instead of values keeps 0.0 and -0.0 apart, so lengths come back exactly. It
    // also makes a NaN equal to itself: each run then has at least one frame and `i` moves on,
    // where a plain == would loop forever.
    std::size_t j = i;
    while (j < lengths.size() && engine::bitCopy<std::uint32_t>(lengths[j]) == engine::bitCopy<std::uint32_t>(lengths[i])) ++j;
    w.count(j - i);
    w.real32(lengths[i]);
    i = j;
  }
}

void writeRace(ByteWriter& w, const RaceReplay& r) {
  w.number(r.level);
  w.flag(r.bonus);
  w.number(r.mode);
  for (int car : r.cars) w.number(car);
  writeStart(w, r.start);
  writeFrames(w, r.frameLengths);
  w.count(r.inputs.size());
  std::uint32_t frame = 0;
  for (const Input& in : r.inputs) {
    // Frames are stored as steps from the input before: 3, 3, 10 become 3, 0, 7. The inputs must
    // be in frame order, since a step backwards would wrap round in the unsigned subtraction.
    w.count(in.frame - frame);
    frame = in.frame;
    w.u8(static_cast<std::uint8_t>(in.kind));
    // What follows the kind depends on it: one byte, a text and a number, or a widget's path with
    // its length first. Decoder::inputs() branches on the same kinds, so a new kind needs its
    // place in both.
    if (in.kind == InputKind::Keys || in.kind == InputKind::Ad) {
      w.u8(in.value);
    } else if (in.kind == InputKind::Progress) {
      w.text(in.key);
      w.number(in.number);
    } else {
      w.count(in.widget.size());
      for (std::uint32_t i : in.widget) w.count(i);
    }
  }
  w.count(r.digests.size());
  // The digests count their steps from frame 0 again, not from the last input.
  frame = 0;
  for (const Digest& d : r.digests) {
    w.count(d.frame - frame);
    frame = d.frame;
    for (std::uint64_t p : d.parts) w.fixed64(p);
  }
}

// Reads the body, keeping the first thing found wrong.
class Decoder {
 public:
  explicit Decoder(std::string_view body) : in_(body) {}

  // Each loop in the decoder tests ok() as it goes, so reading ends soon after the first problem.
  // A replay is handed out only when nothing was wrong; a partly read one is dropped.
  std::optional<Replay> replay(std::string& error) {
    Replay r;
    r.gameVersion = in_.text(kLongestText);
    r.contentDigest = in_.fixed64();
    const std::uint64_t races = boundedCount(kMostRaces, "the number of races");
    for (std::uint64_t i = 0; i < races && ok(); ++i) {
      where_ = "race " + std::to_string(i + 1);
      r.races.push_back(race());
    }
    // The body must be used up exactly. Bytes left over mean that the fields were not read as they
    // were written, even if each value looked fine.
    if (ok() && in_.left() != 0) problem_ = "bytes left over after the last race";
    if (!ok()) {
      error = "damaged: " + problem();
      return std::nullopt;
    }
    return r;
  }

 private:
  // There are two ways to fail: a value was refused, which fills problem_, or the reader itself
  // went bad. problem() reports the second as the data ending too early.
  bool ok() const { return problem_.empty() && in_.good(); }
  std::string problem() const {
    if (!problem_.empty()) return problem_;
    return "it ends inside " + (where_.empty() ? std::string("its heading") : where_);
  }
  // Only the first problem is kept, because later ones tend to follow from it. Nothing is judged
  // once the reader has failed, so a file that is too short is reported as ending early and not as
  // holding an odd value.
  void require(bool cond, const std::string& what) {
    if (!cond && problem_.empty() && in_.good()) problem_ = what + (where_.empty() ? "" : " in " + where_);
  }
  // A count no longer than `most` and no longer than the bytes left could hold.
  std::uint64_t boundedCount(std::uint64_t most, const char* what) {
    // Each counted item takes at least one byte, so a count above the bytes left cannot be true:
    // 5000 entries with 20 bytes left is within kMostPrefs but is refused here. A refused count
    // comes back as 0, which keeps the caller's loop from running.
    const std::uint64_t n = in_.count();
    require(n <= most && n <= in_.left(), std::string(what) + " is out of range");
    return ok() ? n : 0;
  }
  // The limits fit in an int, so the cast loses nothing. After a problem the result is 0, a filler
  // that the caller may store but that never leaves in a finished replay.
  int smallNumber(const char* what) {
    const std::int64_t v = in_.number();
    require(v >= -1'000'000'000 && v <= 1'000'000'000, std::string(what) + " is out of range");
    return ok() ? static_cast<int>(v) : 0;
  }
  bool flag(const char* what) {
    const std::uint8_t b = in_.flagByte();
    require(b <= 1, std::string(what) + " is neither yes nor no");
    return b == 1;
  }
  // Refuses infinities as well as NaN. The value is returned even when refused; the noted problem
  // is what discards it.
  double finite(double v, const char* what) {
    require(std::isfinite(v), std::string(what) + " is not a number");
    return v;
  }

  engine::Time time() {
    engine::Time t;
    t.frameTime = static_cast<float>(finite(in_.real32(), "the frame time"));
    t.unscaledFrameTime = static_cast<float>(finite(in_.real32(), "the frame time"));
    t.gameTime = finite(in_.real(), "the game time");
    t.realTime = finite(in_.real(), "the real time");
    t.timeScale = static_cast<float>(finite(in_.real32(), "the time scale"));
    t.physicsStep = static_cast<float>(finite(in_.real32(), "the physics step"));
    t.maxPhysicsStepsPerFrame = smallNumber("the physics steps per frame");
    t.targetFrameRate = smallNumber("the frame-rate cap");
    t.vsync = flag("the vertical sync");
    t.frameCount = in_.count();
    // These limits are narrower than smallNumber's. A physics step of exactly 0 is refused, while
    // 0 steps per frame is allowed.
    require(t.physicsStep > 0.0f && t.maxPhysicsStepsPerFrame >= 0 && t.maxPhysicsStepsPerFrame <= 1000,
            "the physics step is out of range");
    require(t.targetFrameRate >= -1 && t.targetFrameRate <= 1000, "the frame-rate cap is out of range");
    return t;
  }

  engine::SimulatedAdService::Moment ads() {
    engine::SimulatedAdService::Moment m;
    m.now = finite(in_.real(), "the ads' clock");
    m.init = smallNumber("the ads' start-up");
    m.initDoneAt = finite(in_.real(), "the ads' start-up time");
    const std::uint64_t slots = boundedCount(kMostAdSlots, "the number of ad placements");
    for (std::uint64_t i = 0; i < slots && ok(); ++i) {
      const int state = smallNumber("an ad placement's state");
      m.slots.push_back({state, finite(in_.real(), "an ad placement's time")});
    }
    m.showing = smallNumber("the ad on screen");
    m.showStartedAt = finite(in_.real(), "the ad's start");
    m.autoOutcome = smallNumber("the ads' outcome");
    m.bannerVisible = flag("the banner");
    m.bannerPosition = smallNumber("the banner's place");
    const std::uint64_t news = boundedCount(kMostAdNews, "the number of ad notifications");
    for (std::uint64_t i = 0; i < news && ok(); ++i) {
      engine::AdNotifier::Notification n{};
      n.kind = static_cast<engine::AdNotifier::Kind>(smallNumber("an ad notification"));
      n.text = in_.text(kLongestText);
      n.result = static_cast<engine::AdResult>(smallNumber("an ad notification"));
      m.news.push_back(std::move(n));
    }
    return m;
  }

  // The pointers must stand in the order in which writeSession lists its numbers.
  SessionState session() {
    SessionState s;
    for (int* v : {&s.phase, &s.mode, &s.level, &s.chosenBy, &s.bonusLevel, &s.crashes, &s.coins, &s.rewardType})
      *v = smallNumber("the race session");
    s.nextStartNormal = flag("the race session's next start");
    s.rewardPending = flag("the race session's reward");
    // restoreStart casts these two numbers straight to their enums, so a value outside them has to
    // be stopped here.
    require(s.phase >= 0 && s.phase <= kLastRacePhase && s.chosenBy >= 0 && s.chosenBy <= kLastLevelChoice,
            "the race session's phase or level choice is unknown");
    require(s.mode >= -1 && s.mode <= 1, "the race session's mode is unknown");
    const std::uint64_t finishers = boundedCount(kMostFinishers, "the number of finishers");
    for (std::uint64_t i = 0; i < finishers && ok(); ++i) s.finishingOrder.push_back(in_.text(kLongestText));
    return s;
  }

  StartState start() {
    StartState s;
    s.session = session();
    for (int* v : {&s.p2Skin, &s.p3Skin, &s.shopSelectedCar}) *v = smallNumber("the game state");
    s.startMenu = flag("the start menu");
    s.randomSeed = in_.fixed64();
    s.randomDrawn = in_.count();
    require(s.randomDrawn <= kMostRandomDrawn, "the count of random draws is out of range");
    s.time = time();
    s.ads = ads();
    const std::uint64_t prefs = boundedCount(kMostPrefs, "the number of saved-progress entries");
    for (std::uint64_t i = 0; i < prefs && ok(); ++i) {
      PrefEntry e;
      e.key = in_.text(kLongestText);
      // Without the flag no number was written, so none may be read; the value then stays empty.
      if (flag("a saved-progress entry")) e.value = smallNumber("a saved-progress value");
      s.prefs.push_back(std::move(e));
    }
    return s;
  }

  std::vector<float> frames() {
    std::vector<float> lengths;
    // This count is not held against the bytes left, as boundedCount would do, because one run can
    // stand for thousands of frames in a few bytes. kMostFrames alone limits how much memory the
    // list can take.
    const std::uint64_t n = in_.count();
    require(n <= kMostFrames, "the number of frames is out of range");
    while (ok() && lengths.size() < n) {
      const std::uint64_t run = in_.count();
      const float length = in_.real32();
      // A run of 0 would never bring the loop to its end, and a run past the total would give too
      // many frames. With a total of 3 and 2 frames read, only a run of 1 is accepted. The
      // subtraction cannot wrap, since the loop runs only while the list is shorter than `n`.
      require(run >= 1 && run <= n - lengths.size(), "a run of frames is out of range");
      // A NaN fails both comparisons, so it is refused here without a separate test.
      require(length >= 0.0f && length <= kLongestFrame, "a frame's length is out of range");
      // The test comes before the insert because a refused run may be huge, and inserting it would
      // ask for that much memory.
      if (ok()) lengths.insert(lengths.end(), run, length);
    }
    return lengths;
  }

  // Inputs and digests name their frame by the step from the one before: the frame reached,
  // which must lie inside the race.
  std::uint32_t frameAfter(std::uint64_t& frame, std::size_t frames, const char* what) {
    // `frame` is the caller's running position and is moved on here. Steps 3, 0, 7 reach frames 3,
    // 3, 10, which a race of 11 frames accepts; in a race of 10 frames the last is refused. An
    // accepted frame is below kMostFrames, so it fits in 32 bits.
    frame += in_.count();
    require(frame < frames, std::string(what) + " comes after the last frame");
    return ok() ? static_cast<std::uint32_t>(frame) : 0;
  }

  std::vector<Input> inputs(std::size_t frames) {
    std::vector<Input> list;
    const std::uint64_t n = boundedCount(kMostFrames, "the number of inputs");
    std::uint64_t frame = 0;
    for (std::uint64_t i = 0; i < n && ok(); ++i) {
      Input in;
      in.frame = frameAfter(frame, frames, "an input");
      const std::uint8_t kind = in_.u8();
      // An unknown kind still goes on to the widget branch below, but boundedCount then gives 0,
      // and the loop ends with this first problem kept.
      require(kind <= kLastInputKind, "an input of an unknown kind");
      in.kind = static_cast<InputKind>(kind);
      if (in.kind == InputKind::Keys || in.kind == InputKind::Ad) {
        in.value = in_.u8();
        // For Keys any byte is accepted as a set of bits. For an ad the byte stands for an
        // engine::AdResult, so it may not be above Finished.
        require(in.kind == InputKind::Keys || in.value <= static_cast<std::uint8_t>(engine::AdResult::Finished),
                "an ad's outcome is unknown");
      } else if (in.kind == InputKind::Progress) {
        in.key = in_.text(kLongestText);
        in.number = smallNumber("a saved-progress value");
      } else {
        const std::uint64_t depth = boundedCount(kMostWidgetDepth, "a widget's place");
        for (std::uint64_t d = 0; d < depth && ok(); ++d) {
          const std::uint64_t index = in_.count();
          require(index <= kMostChildIndex, "a widget's place is out of range");
          in.widget.push_back(static_cast<std::uint32_t>(index));
        }
        // A depth of 0 also comes back when boundedCount has refused the count, but require keeps
        // the earlier message in that case.
        require(depth >= 1, "a widget without a place");
      }
      list.push_back(std::move(in));
    }
    return list;
  }

  std::vector<Digest> digests(std::size_t frames) {
    std::vector<Digest> list;
    const std::uint64_t n = boundedCount(kMostFrames, "the number of digests");
    std::uint64_t frame = 0;
    for (std::uint64_t i = 0; i < n && ok(); ++i) {
      Digest d;
      const std::uint64_t before = frame;
      d.frame = frameAfter(frame, frames, "a digest");
      // Several inputs may share a frame, but digests may not. The first may lie on frame 0, where
      // its step is 0 and `frame` equals `before`, hence the exception for it.
      require(i == 0 || frame > before, "two digests of one frame");
      for (std::uint64_t& p : d.parts) p = in_.fixed64();
      list.push_back(d);
    }
    return list;
  }

  RaceReplay race() {
    RaceReplay r;
    r.level = smallNumber("the level");
    r.bonus = flag("the bonus level");
    r.mode = smallNumber("the mode");
    for (int& car : r.cars) car = smallNumber("a car");
    r.start = start();
    // The frames must be read before the inputs and digests, whose frame numbers are checked
    // against how many there are.
    r.frameLengths = frames();
    r.inputs = inputs(r.frameLengths.size());
    r.digests = digests(r.frameLengths.size());
    // A race of 600 frames must have its last digest on frame 599. A race without frames needs
    // none, and could not have one, as frameAfter refuses any frame in it.
    require(r.frameLengths.empty() || (!r.digests.empty() && r.digests.back().frame + 1 == r.frameLengths.size()),
            "the race's last frame has no digest");
    return r;
  }

  ByteReader in_;
  // The race being read, for the messages; empty while the heading is read.
  std::string where_;
  // The first problem found; empty as long as there is none.
  std::string problem_;
};

}  // namespace

// The names appear in text shown to the player, so a new part needs one here; a value outside the
// enum gives "?".
const char* digestPartName(DigestPart part) {
  switch (part) {
    case DigestPart::Places: return "racers' places";
    case DigestPart::KnockOvers: return "knock-overs";
    case DigestPart::Coins: return "coins";
    case DigestPart::Phase: return "phase";
  }
  return "?";
}

std::string encodeReplay(const Replay& replay) {
  ByteWriter w;
  w.raw(kMagic);
  w.count(replay.format);
  w.text(replay.gameVersion);
  w.fixed64(replay.contentDigest);
  w.count(replay.races.size());
  for (const RaceReplay& r : replay.races) writeRace(w, r);
  // The check covers everything written so far, the magic text and version included. It is
  // computed before it is appended and has a fixed size, so decodeReplay can take it off the end
  // without reading the body.
  w.fixed64(fnv1a(w.bytes()));
  return w.bytes();
}

ReplayRead decodeReplay(std::string_view bytes) {
  ReplayRead out;
  // Input shorter than the magic text gives a shorter piece, which does not compare equal, so even
  // an empty file ends here.
  if (bytes.substr(0, kMagic.size()) != kMagic) {
    out.error = "not a Crashway replay";
    return out;
  }
  ByteReader heading(bytes.substr(kMagic.size()));
  const std::uint64_t format = heading.count();
  if (!heading.good() || format == 0) {
    out.error = "damaged: its format version cannot be read";
    return out;
  }
  // The version is judged before the check, so a newer file is reported as newer even if its
  // layout or its check has changed, and not as damaged.
  if (format > kFormatVersion) {
    out.error = "made by a newer game (replay format " + std::to_string(format) + "; this game reads format " +
                std::to_string(kFormatVersion) + " and older)";
    return out;
  }
  // The least a file can hold after the magic text is one byte of version and the eight of the
  // check. In a shorter one the check would overlap the heading.
  if (bytes.size() < kMagic.size() + 1 + 8) {
    out.error = "damaged: it is cut short";
    return out;
  }
  const std::string_view checked = bytes.substr(0, bytes.size() - 8);
  ByteReader tail(bytes.substr(bytes.size() - 8));
  if (tail.fixed64() != fnv1a(checked)) {
    out.error = "damaged: its contents do not match their check (cut short or changed)";
    return out;
  }
  // The version's length is what the heading reader has used up. In a file of 100 bytes with a
  // version of one byte, 84 bytes follow the magic text and 83 are left, so the body starts at 16
  // + 84 - 83 = 17.
  const std::size_t bodyStart = kMagic.size() + (bytes.size() - kMagic.size() - heading.left());
  Decoder decoder(checked.substr(bodyStart));
  out.replay = decoder.replay(out.error);
  // The decoder sees only the body, so the version read from the heading is put in here, in place
  // of the default.
  if (out.replay) out.replay->format = static_cast<std::uint32_t>(format);
  return out;
}

ReplayRead readReplayFile(const std::string& file) {
  std::string bytes;
  bool missing = false;
  if (auto why = engine::readContentFile(file, bytes, missing)) {
    ReplayRead out;
    out.error = file + ": cannot read the replay" + (missing ? " (no such file)" : ": " + *why);
    return out;
  }
  ReplayRead out = decodeReplay(bytes);
  // decodeReplay knows no file name, so it is added here.
  if (!out.replay) out.error = file + ": " + out.error;
  return out;
}

bool writeReplayFile(const std::string& file, const Replay& replay, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::string bytes = encodeReplay(replay);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the test below also catches a write that fails only
  // then, as on a full disk. A file that could not be opened fails the same test, since the stream
  // stays in its failed state.
  out.close();
  if (!out) error = file + ": cannot write the replay";
  return static_cast<bool>(out);
}

}  // namespace app::replay
