#pragma once
// The hum of the player's engine: a looping sound while the player's car drives, rising in
// pitch as the car gets up to speed, and a quiet idle (IdleClip) while it stands ready to
// go; silent while it lies knocked over, has finished, or the game is paused. One per scene,
// beside the game controller, whose `Player` it listens to (the level start sets it).
#include <string>

#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace game {

class GameController;
class PlayerScript;

class EngineHum final : public engine::Component {
 public:
  engine::Ref<GameController> GC;
  std::string Clip = "engine";
  std::string IdleClip;  // empty: no idle hum
  float StandingPitch = 0.7f;   // the pitch the hum starts at as the car moves off
  float FullSpeedPitch = 1.3f;  // at the controller's PlayerMovementSpeed
  float RevUpSeconds = 0.6f;    // from moving off to full pitch

  static void describe(engine::TypeBuilder<EngineHum>& t);
  void onFrame() override;
  void onDisable() override;

  // 0 standing to 1 at full speed; follows the car's speed over RevUpSeconds.
  float revs() const { return revs_; }

 private:
  // The player's racer while it may drive (standing or driving), else null.
  const PlayerScript* readyRacer() const;
  void silence();

  float revs_ = 0.0f;
};

}  // namespace game
