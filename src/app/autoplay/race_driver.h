#pragma once
// The bot's hand on the move control during a race: it holds the control while the hazards it
// has watched leave the way clear and lets go in front of one that would hit the car, through
// the same hold area a player's finger presses.
#include <string>

namespace engine {
class Scene;
}
namespace game {
class PlayerScript;
}

namespace app {

class HazardWatch;

class RaceDriver {
 public:
  explicit RaceDriver(std::string holdArea) : holdArea_(std::move(holdArea)) {}

  // One frame: presses or releases the hold area for the player's racer `player`.
  void drive(engine::Scene& scene, const game::PlayerScript& player, HazardWatch& watch);

 private:
  bool wantsToDrive(double now, const game::PlayerScript& player, HazardWatch& watch);

  std::string holdArea_;
  float speed_ = 0.0f;         // the car's speed the last time it moved, path units a second
  double waitingSince_ = -1.0;  // game time the car stopped for a hazard
  double boldUntil_ = -1.0;     // after a very long wait the bot drives on regardless until then
};

}  // namespace app
