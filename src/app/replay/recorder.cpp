/*
 * Writes down each race as its start state, frame lengths, inputs and digests. sceneCleared marks
 * the border between races: it closes and writes the old one, then opens the next. Within a race,
 * frameStarting adds the frame's length first, frameBegin notes the keys and frameEnd takes a
 * digest when one is due. finish closes the last race, which has no scene change after it. Notes
 * that arrive while no race is open are dropped.
 */
#include "app/replay/recorder.h"

#include <cstdio>
#include <filesystem>

#include "app/replay/key_bits.h"
#include "app/replay/race_digest.h"
#include "app/replay/race_prefs.h"
#include "app/replay/replay_file.h"
#include "app/replay/start_state.h"
#include "app/replay/widget_place.h"
#include "engine/objects/component.h"
#include "engine/core/log.h"
#include "state/race_session.h"

namespace app::replay {

Recorder::Recorder(engine::Scene& scene, engine::Random& random, engine::SimulatedAdService& ads, WatchedPreferences& prefs,
                   RecordTo to, std::string gameVersion, std::uint64_t contentDigest)
    : scene_(scene), random_(random), ads_(ads), prefs_(prefs), to_(std::move(to)) {
  written_.gameVersion = std::move(gameVersion);
  written_.contentDigest = contentDigest;
  std::error_code ignored;  // a folder that cannot be made is reported with the first race
  if (!to_.folder.empty()) std::filesystem::create_directories(to_.folder, ignored);
}

void Recorder::frameStarting(float realSeconds) {
  if (race_) race_->frameLengths.push_back(realSeconds);
}

void Recorder::noteWidget(const engine::Component& widget, InputKind kind) {
  if (!race_) return;
  Input in;
  // Between frames the count of lengths is the number of the coming frame: after ten frames, 0 to
  // 9, the input belongs to frame 10.
  in.frame = static_cast<std::uint32_t>(race_->frameLengths.size());
  in.kind = kind;
  in.widget = placeOf(widget.entity());
  race_->inputs.push_back(std::move(in));
}

void Recorder::noteProgress(const std::string& key, int value) {
  if (!race_) return;
  Input in;
  in.frame = static_cast<std::uint32_t>(race_->frameLengths.size());
  in.kind = InputKind::Progress;
  in.key = key;
  in.number = value;
  race_->inputs.push_back(std::move(in));
}

void Recorder::noteAd(engine::AdResult result) {
  if (!race_) return;
  race_->inputs.push_back({static_cast<std::uint32_t>(race_->frameLengths.size()), InputKind::Ad, {},
                           static_cast<std::uint8_t>(result)});
}

// The keys as the game reads them this frame; written down whenever they change, and at the
// race's first frame whatever they are.
void Recorder::frameBegin(engine::Scene& scene) {
  if (!race_ || race_->frameLengths.empty()) return;
  const std::uint8_t keys = keyBits(scene.device());
  // The running frame's length is already in the list, hence the minus one, unlike in the notes
  // above.
  const std::uint32_t frame = static_cast<std::uint32_t>(race_->frameLengths.size() - 1);
  if (frame > 0 && keys == keys_) return;
  keys_ = keys;
  race_->inputs.push_back({frame, InputKind::Keys, {}, keys});
}

// Before a requested reload: the race's last frame gets its digest while its scene stands.
void Recorder::frameEnd() {
  if (!race_ || race_->frameLengths.empty()) return;
  elapsed_ += race_->frameLengths.back();
  // Remembered for closeRace, because the mode may be gone again by the end; a scene that had no
  // mode at all is not written.
  raced_ = raced_ || game::RaceSession::current().mode >= 0;
  if (elapsed_ + 1e-9 >= nextDigestAt_ || scene_.reloadPending()) {
    while (nextDigestAt_ <= elapsed_ + 1e-9) nextDigestAt_ += 1.0;
    takeDigest();
  }
}

void Recorder::sceneCleared() {
  // Must come first: closeRace copies the first reads that openRace clears through startNoting.
  closeRace();
  openRace();
}

void Recorder::finish() {
  // The last frame gets a digest unless it has one. With 120 frames, a last digest at frame 119 is
  // enough.
  if (race_ && !race_->frameLengths.empty() &&
      (race_->digests.empty() || race_->digests.back().frame + 1 != race_->frameLengths.size()))
    takeDigest();
  closeRace();
}

void Recorder::openRace() {
  race_.emplace();
  race_->start = captureStart(scene_, random_, ads_);
  prefs_.startNoting();
  raced_ = false;
  elapsed_ = 0.0;
  nextDigestAt_ = 1.0;
  keys_ = 0;
}

void Recorder::takeDigest() {
  const RaceView view = viewRace(scene_);
  if (view.gameMode >= 0) {  // after the way home the mode is gone, and the race's names stay
    race_->mode = view.gameMode;
    race_->level = view.level;
    race_->bonus = view.bonus;
    race_->cars = {view.playerCar, view.opponentSkins[0], view.opponentSkins[1]};
  }
  // Needs at least one frame, or the subtraction would wrap around; both callers check this.
  race_->digests.push_back({static_cast<std::uint32_t>(race_->frameLengths.size() - 1), digestRace(view)});
}

void Recorder::closeRace() {
  if (!race_) return;
  std::optional<RaceReplay> race = std::move(race_);
  // A moved-from optional still holds a value, so without the reset race_ would go on counting as
  // open.
  race_.reset();
  if (race->frameLengths.empty() || !raced_) return;
  race->start.prefs = prefs_.firstReads();
  write(*race);
}

void Recorder::write(const RaceReplay& race) {
  std::string error;
  bool ok = false;
  if (!to_.file.empty()) {
    // With a single file the races pile up in written_ and the whole file is written again after
    // each. With a folder, each race goes into its own copy, and written_ just supplies the
    // version and content digest.
    written_.races.push_back(race);
    ok = writeReplayFile(to_.file, written_, error);
  } else {
    Replay one = written_;
    one.races = {race};
    ok = writeReplayFile((std::filesystem::path(to_.folder) / fileNameFor(race)).string(), one, error);
  }
  if (!ok) scene_.log().warning("Cannot record the race: " + error);
}

// "solo-level-07.replay", "versus-bonus-2.replay"; a second race of the same name in one run
// gets "-2" and so on.
std::string Recorder::fileNameFor(const RaceReplay& race) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", race.level);
  std::string name = std::string(race.mode == 1 ? "versus" : "solo") + (race.bonus ? "-bonus-" : "-level-") + number;
  // Counts names given by this recorder and does not look into the folder. The first use gives 1
  // and adds no suffix.
  const int seen = ++namesUsed_[name];
  if (seen > 1) name += "-" + std::to_string(seen);
  return name + ".replay";
}

}  // namespace app::replay
