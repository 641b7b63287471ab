/*
 * Plays the game through its own widgets, one step per call. Each step first resets the per-race
 * state if a scene was loaded, then observes the hazards, drives the racer while the hold widget
 * is up, and last answers whatever menu, results, fail or pause screen is shown. A race is
 * recorded once, when its end screen has waited for the opponents or when the bot gives up. The
 * record also updates the run of losses that decides between retrying and skipping a level.
 */
#include "app/autoplay/autoplayer.h"

#include "app/replay/input_notes.h"
#include "engine/ads/ad_service.h"
#include "engine/objects/entity.h"
#include "engine/scene/scene.h"
#include "engine/path/path.h"
#include "flow/game_controller.h"
#include "flow/level_script.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"
#include "state/race_session.h"

namespace app {

namespace {

// The widgets the bot looks at and touches.
constexpr const char* kHold = "UI/HUD/Hold";
constexpr const char* kPauseButton = "UI/HUD/Pause";
constexpr const char* kMenuSolo = "UI/Menu/Solo";
constexpr const char* kMenuVersus = "UI/Menu/Versus";
constexpr const char* kNextRace = "UI/Results/Buttons/NextRace";
constexpr const char* kResultsRetry = "UI/Results/Buttons/Retry";
constexpr const char* kResultsHome = "UI/Results/Buttons/Home";
constexpr const char* kFail = "UI/FailGate/Fail";
constexpr const char* kFailRetry = "UI/FailGate/Fail/Retry";
constexpr const char* kFailHome = "UI/FailGate/Fail/Home";
constexpr const char* kFailSkip = "UI/FailGate/Fail/Skip";
constexpr const char* kPause = "UI/Pause";
constexpr const char* kPauseResume = "UI/Pause/Resume";
constexpr const char* kPauseHome = "UI/Pause/Home";

constexpr int kReactionFrames = 30;  // the bot looks at a new screen for half a second first
constexpr double kGiveUpAfter = 300.0;  // seconds of racing after which the bot leaves a race
// How long after the countdown the bot waits on the results or fail screen for the opponents
// still on the track, so that the table shows when they arrive.
constexpr double kOpponentWait = 200.0;

// A widget the scene does not have counts as hidden, so callers can ask for any path in any scene.
bool shown(const engine::Scene& scene, const char* path) {
  const engine::Entity* e = scene.findPath(path);
  return e && e->activeInHierarchy();
}

game::PlayerScript* playerRacer() {
  const game::GameController* gc = game::GameController::instance.get();
  engine::Entity* e = gc ? gc->Player.get() : nullptr;
  return e ? e->get<game::PlayerScript>() : nullptr;
}

}  // namespace

Autoplayer::Autoplayer(bool versus, AfterRace after) : versus_(versus), after_(after) {}

bool Autoplayer::onMenu(const engine::Scene& scene) const { return shown(scene, kMenuSolo); }

void Autoplayer::step(engine::Scene& scene) {
  if (scene.loadCount() != load_) {
    load_ = scene.loadCount();
    newScene();
  }
  // A full-screen ad holds the game; the bot waits for it to end, as a player cannot reach the
  // game's widgets under it.
  if (scene.ads().isShowing()) return;
  now_ = scene.time().gameTime;
  watchHazards(scene);
  race(scene);
  useScreens(scene);
}

// A time of -1 means "not yet". The totals, the kept races and the run of losses are left alone,
// since they span scenes.
void Autoplayer::newScene() {
  watch_.reset();
  driver_ = std::make_unique<RaceDriver>(kHold);
  raceStart_ = raceEnd_ = -1.0;
  stoppedSeconds_ = 0.0;
  finishingOrder_.clear();
  orderSeen_ = false;
  for (int i = 0; i < 2; ++i) {
    opponentStarted_[i] = false;
    opponentSeconds_[i] = -1.0;
  }
  recorded_ = givingUp_ = false;
  looking_ = nullptr;
}

void Autoplayer::watchHazards(engine::Scene& /*scene*/) {
  game::PlayerScript* player = playerRacer();
  if (!player || !player->PF) return;
  if (!watch_) {
    // From the moment the level shows, through the lobby and the countdown, the bot watches.
    const game::GameController* gc = game::GameController::instance.get();
    // gc cannot be null here: playerRacer found the player through the same handle.
    const engine::Entity* level = gc->currentLevelEntity();
    const engine::Path* path = player->PF->followedPath.get();
    if (!level || !level->activeInHierarchy() || !path) return;
    watch_.emplace(*level, player->entity(), LaneView(*path, player->entity(), player->PF->distanceTravelled));
  }
  watch_->observe(now_, !player->CanMove);
}

// Does nothing until watchHazards has set up the watch, which the driver needs.
void Autoplayer::race(engine::Scene& scene) {
  game::PlayerScript* player = playerRacer();
  if (!player || !watch_) return;
  if (shown(scene, kHold) && !shown(scene, kPause) && !player->RaceFinished) {
    if (raceStart_ < 0.0) raceStart_ = now_;
    if (!givingUp_ && now_ - raceStart_ > kGiveUpAfter) {
      givingUp_ = true;
      // Recorded now, as given up; the recorded_ flag then makes any later record for this scene
      // do nothing.
      record(false, true);
    }
    if (givingUp_) {
      clickWhenSeen(scene, kPauseButton);
      return;
    }
    driver_->drive(scene, *player, *watch_);
    if (player->PF && player->PF->speed == 0.0f) stoppedSeconds_ += scene.time().frameTime;
  }
  // The first frame that shows the end fixes the time, so waiting for opponents on the end screen
  // does not lengthen the race.
  if (raceStart_ >= 0.0 && raceEnd_ < 0.0 && (player->RaceFinished || shown(scene, kFail))) raceEnd_ = now_;
  watchOpponents();
}

// Notes when each opponent finishes and tells whether one is still worth waiting for. An opponent
// that has never moved is not waited for, and after kOpponentWait seconds the answer is no in any
// case.
bool Autoplayer::watchOpponents() {
  const game::GameController* gc = game::GameController::instance.get();
  const engine::Entity* level = gc ? gc->currentLevelEntity() : nullptr;
  const auto* ls = level ? level->get<game::LevelScript>() : nullptr;
  if (!ls || raceStart_ < 0.0) return false;
  bool waiting = false;
  const game::PlayerScript* opponents[2] = {ls->AIP1_PlayerScript.get(), ls->AIP2_PlayerScript.get()};
  for (int i = 0; i < 2; ++i) {
    const game::PlayerScript* o = opponents[i];
    if (!o || !o->entity().activeInHierarchy() || !o->PF) continue;
    if (o->PF->speed > 0.0f) opponentStarted_[i] = true;
    if (!opponentStarted_[i]) continue;
    if (o->RaceFinished && opponentSeconds_[i] < 0.0) opponentSeconds_[i] = now_ - raceStart_;
    waiting = waiting || opponentSeconds_[i] < 0.0;
  }
  return waiting && now_ - raceStart_ < kOpponentWait;
}

void Autoplayer::record(bool won, bool gaveUp) {
  if (recorded_) return;
  recorded_ = true;
  const game::RaceSession& session = game::RaceSession::current();
  RaceRecord r;
  r.bonus = session.bonus();
  r.level = r.bonus ? session.bonusLevel : session.level;
  r.versus = session.mode == 1;
  r.won = won;
  r.gaveUp = gaveUp;
  // Without an end, as when giving up, the time runs to the present moment.
  if (raceStart_ >= 0.0) r.seconds = (raceEnd_ >= 0.0 ? raceEnd_ : now_) - raceStart_;
  r.hits = session.crashes;
  r.stoppedSeconds = stoppedSeconds_;
  r.coins = session.coins;
  for (int i = 0; i < 2; ++i)
    if (opponentStarted_[i]) r.opponentSeconds.push_back(opponentSeconds_[i]);
  // Places count from 1: in an order of "Player" and two others, the others get 2 and 3.
  for (std::size_t i = 0; i < finishingOrder_.size(); ++i)
    if (finishingOrder_[i] != "Player") r.opponentPlaces.push_back(static_cast<int>(i) + 1);
  const bool sameLevel = !races_.empty() && !races_.back().bonus && races_.back().level == r.level;
  // This must run before the new race is added, as it compares with the last one. Losing level 3
  // twice gives 1 and then 2; losing level 4 next gives 1 again. A win or a bonus race gives 0.
  lostInARow_ = r.won || r.bonus ? 0 : sameLevel ? lostInARow_ + 1 : 1;
  // Drops the oldest race to keep the list bounded; racesPlayed_ and racesWon_ still count every
  // race.
  if (races_.size() == kKeptRaces) races_.erase(races_.begin());
  races_.push_back(r);
  ++racesPlayed_;
  racesWon_ += r.won ? 1 : 0;
  if (onRace_) onRace_(r);
}

void Autoplayer::useScreens(engine::Scene& scene) {
  const bool home = after_ == AfterRace::Home;
  const bool ended = shown(scene, kNextRace) || shown(scene, kResultsRetry) || shown(scene, kFail);
  if (ended && !recorded_) {
    // The order as the screen first shows it (opponents still racing are placed as it opens).
    if (!orderSeen_) finishingOrder_ = game::RaceSession::current().finishingOrder;
    orderSeen_ = true;
    // Leaves before recording or clicking, so the screen stays up while opponents finish.
    if (watchOpponents()) return;
  }
  if (shown(scene, kNextRace)) {
    record(true, false);
    clickWhenSeen(scene, home ? kResultsHome : kNextRace);
  } else if (shown(scene, kResultsRetry)) {
    record(false, false);
    clickWhenSeen(scene, home ? kResultsHome : kResultsRetry);
  } else if (shown(scene, kFail)) {
    record(false, false);
    clickWhenSeen(scene, home ? kFailHome : lostInARow_ >= kTriesBeforeSkip ? kFailSkip : kFailRetry);
  } else if (shown(scene, kPause)) {
    clickWhenSeen(scene, givingUp_ ? kPauseHome : kPauseResume);
  } else if (shown(scene, kMenuSolo)) {
    clickWhenSeen(scene, versus_ ? kMenuVersus : kMenuSolo);
  } else if (!givingUp_) {
    // Forgets the button, so its next appearance gets a full look. While giving up this is
    // skipped: race is counting looks at the pause button in the same step, and a reset would keep
    // it from ever being clicked.
    looking_ = nullptr;
  }
}

// Clicks on the 30th step in a row that asks for the same button and finds it shown. Buttons are
// compared by address, so pass the constants above and not equal text.
bool Autoplayer::clickWhenSeen(engine::Scene& scene, const char* button) {
  if (looking_ != button) {
    looking_ = button;
    lookedFrames_ = 0;
  }
  if (!shown(scene, button) || ++lookedFrames_ < kReactionFrames) return false;
  const bool menu = button == kMenuSolo || button == kMenuVersus;
  // A refusal leaves the count as it is, so beforeStart_ is asked again on the next step without
  // another wait.
  if (menu && beforeStart_ && !beforeStart_()) return false;
  // A click that changes nothing is tried again after another look.
  lookedFrames_ = 0;
  return replay::actByPath(scene, button, replay::InputKind::Click);
}

}  // namespace app
