#pragma once
// The calls that the game's design makes from below up into the race flow, as a contract
// owned here below every subsystem, so that the racers, the coins, the results screen, the
// confetti and the ad control need not know the game controller: a racer's arrival and crash,
// a coin's pickup, which level is on and whether it is a bonus level, and a watched video's
// reward. The game controller (flow/) is the one implementation; scene data references it as
// "GC".
#include <string>

#include "engine/objects/component.h"

namespace engine {
class Entity;
}

namespace game {

class RaceFlow : public engine::Component {
 public:
  // The flow of the scene now running; null when there is none.
  static RaceFlow* running() { return running_.get(); }

  // ---- a racer's arrival and crash ----
  // The player's car has crossed the finish.
  virtual void LevelComplete() = 0;
  // An opponent has crossed the finish.
  virtual void LevelFail() = 0;
  // A racer's name joins the finishing order the results screen shows.
  virtual void addFinisher(const std::string& racerName) = 0;
  // The player's car was knocked over.
  virtual void playCarCollision() = 0;

  // ---- a coin's pickup ----
  // The race's coins so far, shown on the results screen, and the balance on the HUD.
  virtual void showCoinsEarned(int coinsThisRace) = 0;
  virtual void UpdateCoinUI() = 0;

  // ---- the level being played ----
  // The level entity of this race: the bonus level while one is played, else the normal one.
  virtual engine::Entity* currentLevelEntity() const = 0;
  virtual bool playingBonusLevel() const = 0;
  // The parent of the normal levels, or null when the scene data names none.
  virtual engine::Entity* levelsHolder() const = 0;

  // ---- a watched video's reward ----
  virtual void OnRewardComplete() = 0;

 protected:
  // A flow is the one running from its scene's wake until it goes with its scene.
  void startRunning() { running_ = this; }
  void stopRunning() {
    if (running_.get() == this) running_ = nullptr;
  }

 private:
  inline static engine::Ref<RaceFlow> running_;
};

}  // namespace game
