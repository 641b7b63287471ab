#include "app/autoplay/race_driver.h"

#include "app/autoplay/hazard_watch.h"
#include "app/replay/input_notes.h"
#include "engine/objects/entity.h"
#include "engine/scene/scene.h"
#include "engine/ui/hold_area.h"
#include "flow/game_controller.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"

namespace app {

namespace {
// A hazard that keeps the way shut this long (one the bot cannot read) is driven through.
constexpr double kPatience = 8.0;
constexpr double kBoldFor = 2.0;
}  // namespace

bool RaceDriver::wantsToDrive(double now, const game::PlayerScript& player, HazardWatch& watch) {
  if (now < boldUntil_) return true;
  const float distance = player.PF->distanceTravelled;
  if (watch.clearToDrive(now, distance, speed_)) {
    waitingSince_ = -1.0;
    return true;
  }
  if (waitingSince_ < 0.0) waitingSince_ = now;
  if (now - waitingSince_ > kPatience) {
    boldUntil_ = now + kBoldFor;
    waitingSince_ = -1.0;
    return true;
  }
  return false;
}

void RaceDriver::drive(engine::Scene& scene, const game::PlayerScript& player, HazardWatch& watch) {
  engine::Entity* area = scene.findPath(holdArea_);
  engine::HoldArea* hold = area ? area->get<engine::HoldArea>() : nullptr;
  if (!hold || !player.PF) return;
  if (player.PF->speed > 0.0f) speed_ = player.PF->speed;
  if (speed_ <= 0.0f) {
    // Before the first press the bot knows the speed a press gives, as a player knows the game.
    const game::GameController* gc = game::GameController::instance.get();
    speed_ = gc ? gc->PlayerMovementSpeed : 1.0f;
  }
  // A knocked-over car takes no press: the bot lets go and presses again once it stands.
  if (!player.CanMove) {
    if (hold->isHeld()) replay::actByPath(scene, holdArea_, replay::InputKind::Release);
    return;
  }
  const bool drive = wantsToDrive(scene.time().gameTime, player, watch);
  if (drive && !hold->isHeld()) {
    replay::actByPath(scene, holdArea_, replay::InputKind::Press);
  } else if (!drive && hold->isHeld()) {
    replay::actByPath(scene, holdArea_, replay::InputKind::Release);
  } else if (drive && player.PF->speed == 0.0f) {
    // Held through a knock-over, the control no longer drives: lift the finger, press next frame.
    replay::actByPath(scene, holdArea_, replay::InputKind::Release);
  }
}

}  // namespace app
