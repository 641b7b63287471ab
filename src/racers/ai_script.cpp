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

void AiScript::AIGameStart() {
  if (PF) PF->speed = speed;
  // Inside a care-walk zone the racer replaces this with the careful-walking speed.
  if (PS) PS->StartRun();
}

void AiScript::setSpeed(float f) {
  if (PS && PS->CareWalk) {
    f = kCareWalkSpeedOnRequest;
  } else if (PS) {
    if (f != 0.0f) PS->StartRun();
    else PS->StopRun();
  }
  if (PF) PF->speed = f;
}

}  // namespace game
