/*
 * Samples how far the player has come along the path in a solo race and moves a ghost car by the
 * level's kept run. frameEnd drives it all: it finds the player, reads and shows the kept run once
 * per scene, adds a point to the track and calls finishRun at the finish. Recording and ghost
 * share frame_, so both are measured in frames since the start of the race. sceneCleared puts this
 * state back for the next race.
 */
#include "app/replay/ghost_runs.h"

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "flow/game_controller.h"
#include "garage/catalogue_lookup.h"
#include "racers/car_player_script.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"
#include "state/race_flow.h"
#include "state/race_session.h"
#include "state/saved_progress.h"

namespace app::replay {

namespace {

// A solo race: the player alone on a level, normal or bonus.
bool soloRace(const game::RaceSession& race) { return race.mode == 0; }
int levelOf(const game::RaceSession& race) { return race.bonus() ? race.bonusLevel : race.level; }
// Levels count from 0 in the session and from 1 in the log, so level 6 is logged as "level 7".
std::string levelName(const game::RaceSession& race) {
  return (race.bonus() ? "bonus level " : "level ") + std::to_string(levelOf(race) + 1);
}

}  // namespace

GhostRuns::GhostRuns(engine::Scene& scene, engine::Preferences& progress) : scene_(scene), progress_(progress) {}

void GhostRuns::sceneCleared() {
  stage_ = Stage::BeforeRace;
  player_ = nullptr;
  readKept_ = false;
  kept_.reset();
  car_.reset();
  track_ = GhostTrack();
  frame_ = 0;
}

game::PlayerScript* GhostRuns::findPlayer() const {
  const game::RaceFlow* flow = game::RaceFlow::running();
  const engine::Entity* level = flow ? flow->currentLevelEntity() : nullptr;
  if (!level) return nullptr;
  for (game::PlayerScript* racer : level->getInChildren<game::PlayerScript>())
    if (racer->MainPlayer) return racer;
  return nullptr;
}

void GhostRuns::readKeptRun() {
  // Set before anything can return, so a missing or damaged run is not looked up again on every
  // frame.
  readKept_ = true;
  const game::RaceSession& race = game::RaceSession::current();
  const std::string key = game::progress::ghostRunKey(levelOf(race), race.bonus());
  const std::string bytes = progress_.getRecord(key);
  if (bytes.empty()) return;
  DecodedGhost decoded = decodeGhost(bytes, levelOf(race));
  if (decoded.run) {
    kept_ = std::move(decoded.run);
    return;
  }
  scene_.log().warning("The ghost run of " + levelName(race) + " is dropped: " + decoded.problem);
  progress_.setRecord(key, {});
  progress_.save();
}

void GhostRuns::showKeptRun(const game::PlayerScript& player) {
  // With the setting off, the run still stays in kept_, because finishRun has to compare the new
  // run with it.
  if (!kept_ || progress_.getInt(game::progress::kGhostsOn, 1) == 0) return;
  const auto* controller = dynamic_cast<const game::GameController*>(game::RaceFlow::running());
  const game::CarPlayerScript* ownCar = player.CPS.get();
  const game::PathFollower* follower = player.PF.get();
  if (!controller || !controller->Skins || !ownCar || !follower) return;
  const game::MyCars* model = game::carOrFirst(*controller->Skins, kept_->car, scene_.log());
  if (!model) return;
  car_ = std::make_unique<GhostCar>(scene_, model->CarPrefab, follower->followedPath,
                                    seatOf(ownCar->entity(), follower->entity()));
  scene_.log().debug("The ghost run of " + levelName(game::RaceSession::current()) + " drives beside the player: " +
                     std::to_string(car_->drawnParts()) + " parts drawn");
}

void GhostRuns::frameEnd() {
  const game::RaceSession& race = game::RaceSession::current();
  if (stage_ == Stage::Done || !soloRace(race)) return;
  game::PlayerScript* player = player_.get();
  if (!player) {
    if (race.phase != game::RacePhase::Countdown && race.phase != game::RacePhase::Racing) return;
    // The player's car is seated once the search ends, before the countdown.
    player = findPlayer();
    // Until both parts exist player_ stays unset, and the search is repeated next frame.
    if (!player || !player->PF || !player->CPS) return;
    player_ = player;
  }
  if (!readKept_) {
    readKeptRun();
    showKeptRun(*player);
  }
  const float distance = player->PF->distanceTravelled;
  if (stage_ == Stage::BeforeRace) {
    // The first racing frame becomes point 0 and leaves frame_ at 0. Through the countdown the
    // ghost therefore stands where its own run began.
    if (race.phase == game::RacePhase::Racing) {
      stage_ = Stage::Racing;
      carId_ = progress_.getInt(game::progress::kCurrentSelectedCar, 0);
      track_.add({0, distance, player->CanMove});
    }
  } else if (scene_.time().frameTime > 0.0f) {
    // Counted before use, so the points run 0, 1, 2 and so on. A frame in which no time passes
    // adds none and leaves the ghost where it is.
    track_.add({++frame_, distance, player->CanMove});
  }
  if (car_ && kept_) car_->place(placeAt(*kept_, frame_));
  // Checked after the point is added, so the run includes the frame of the finish.
  if (stage_ == Stage::Racing && player->RaceFinished) finishRun();
  if (frame_ >= kGhostLongestRun) stage_ = Stage::Done;  // too long a run to keep
}

void GhostRuns::finishRun() {
  // Set first, so that a run given up below is not judged again next frame.
  stage_ = Stage::Done;
  std::optional<std::vector<GhostPoint>> points = track_.points();
  if (!points) return;  // turned more often than a kept run may
  const game::RaceSession& race = game::RaceSession::current();
  GhostRun run{levelOf(race), carId_, race.crashes, frame_, std::move(*points)};
  // Without a kept run the first finished one is stored, whatever its result.
  if (kept_ && !betterRun(run, *kept_)) return;
  progress_.setRecord(game::progress::ghostRunKey(run.level, race.bonus()), encodeGhost(run));
  progress_.save();
}

}  // namespace app::replay
