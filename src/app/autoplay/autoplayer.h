#pragma once
// The bot that plays the game headless like a player: on the start menu it picks its mode,
// it waits through the lobby and the countdown, races (race_driver.h) and, on the results or
// fail screen, takes the next race, a retry, or the way home. It acts only through the widgets
// a player touches, after a moment's look at each new screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/hazard_watch.h"
#include "app/autoplay/race_driver.h"
#include "app/autoplay/race_record.h"

namespace engine {
class Scene;
}

namespace app {

class Autoplayer {
 public:
  // After a race: the next race, or a retry of a lost one (after kTriesBeforeSkip lost tries
  // of a level in a row, the bot skips it with the rewarded video, as a player would); or home.
  enum class AfterRace { NextRaceOrRetry, Home };
  static constexpr int kTriesBeforeSkip = 3;

  Autoplayer(bool versus, AfterRace after);

  // Called on the start menu before the bot picks its mode; false keeps it on the menu.
  void setBeforeStart(std::function<bool()> beforeStart) { beforeStart_ = std::move(beforeStart); }
  // Called with each race as soon as its outcome shows.
  void setOnRace(std::function<void(const RaceRecord&)> onRace) { onRace_ = std::move(onRace); }

  // Looks at the scene and acts; call once before every frame.
  void step(engine::Scene& scene);

  // The races played lately, oldest first: every race of a campaign, the last kKeptRaces of a
  // long run.
  static constexpr std::size_t kKeptRaces = 100;
  const std::vector<RaceRecord>& races() const { return races_; }
  // Every race played since the bot was made, and how many of them it won.
  std::size_t racesPlayed() const { return racesPlayed_; }
  std::size_t racesWon() const { return racesWon_; }
  // Whether the start menu is showing and waiting for the bot's choice.
  bool onMenu(const engine::Scene& scene) const;

 private:
  void newScene();
  void watchHazards(engine::Scene& scene);
  void race(engine::Scene& scene);
  void record(bool won, bool gaveUp);
  // Notes each opponent's arrival; true while one that races has not arrived and the bot may
  // still wait for it on the results or fail screen.
  bool watchOpponents();
  void useScreens(engine::Scene& scene);
  // Clicks `button` once it has been on screen for the bot's reaction time.
  bool clickWhenSeen(engine::Scene& scene, const char* button);

  bool versus_;
  AfterRace after_;
  std::function<bool()> beforeStart_;
  std::function<void(const RaceRecord&)> onRace_;
  std::vector<RaceRecord> races_;
  std::size_t racesPlayed_ = 0;
  std::size_t racesWon_ = 0;
  int lostInARow_ = 0;  // normal races lost on the level of the last one, in a row

  std::uint64_t load_ = 0;
  std::optional<HazardWatch> watch_;
  std::unique_ptr<RaceDriver> driver_;
  double raceStart_ = -1.0;
  double raceEnd_ = -1.0;
  double stoppedSeconds_ = 0.0;  // racing, with the car standing still
  // Per opponent: whether it has been seen driving, and its seconds to the finish (-1 not yet).
  bool opponentStarted_[2] = {false, false};
  double opponentSeconds_[2] = {-1.0, -1.0};
  std::vector<std::string> finishingOrder_;  // as the results or fail screen first showed it
  bool orderSeen_ = false;
  bool recorded_ = false;
  bool givingUp_ = false;
  double now_ = 0.0;
  const char* looking_ = nullptr;  // the button the bot is about to click
  int lookedFrames_ = 0;
};

}  // namespace app
