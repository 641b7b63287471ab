#include "racers/ai_script.h"

#include "racers/helper_script.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"

namespace game {

namespace {
// The speed an opponent inside a care-walk zone takes whatever an event list asks for.
constexpr float kCareWalkSpeedOnRequest = 0.6f;
}  // namespace

void AiScript::describe(engine::TypeBuilder<AiScript>& t) {
  t.field("PF", &AiScript::PF)
      .field("PS", &AiScript::PS)
      .field("speed", &AiScript::speed)
      .method("AIGameStart", &AiScript::AIGameStart)
      .method("setSpeed", &AiScript::setSpeed);
}

void AiScript::onFirstFrame() { speed = HelperScript::AIRunSpeed; }

// The racer owns its speed (racers/racer_motion.h): these give it its orders.
void AiScript::AIGameStart() {
  // Inside a care-walk zone the racer drives at the careful-walking speed instead.
  if (PS) PS->driveAt(speed);
}

void AiScript::setSpeed(float f) {
  if (!PS) return;
  if (PS->CareWalk) PS->driveCarefullyAt(kCareWalkSpeedOnRequest);
  else if (f != 0.0f) PS->driveAt(f);
  else PS->stopDriving();
}

}  // namespace game
