/*
 * Logs the component's lifecycle calls with its label and the game time. The first frame starts
 * two things that run side by side: a delayed call that switches another entity on, and a
 * countdown routine that ends by having this component's own entity switched off. The names passed
 * to invoke and startRoutine match those registered in describe, so a renamed method has to change
 * in both places.
 */
#include "app/sample_logger.h"

#include <cstdio>

#include "engine/objects/entity.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace app {

void SampleLogger::describe(engine::TypeBuilder<SampleLogger>& t) {
  t.field("label", &SampleLogger::label)
      .field("delay", &SampleLogger::delay)
      .field("switchOnLater", &SampleLogger::switchOnLater)
      .method("Delayed", &SampleLogger::Delayed)
      .method("SwitchOff", &SampleLogger::SwitchOff)
      .routine("Countdown", &SampleLogger::Countdown);
}

void SampleLogger::say(const std::string& what) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f", scene().time().gameTime);
  log().info(label + ": " + what + " at " + stamp + " s");
}

void SampleLogger::onWake() { say("wake"); }
void SampleLogger::onEnable() { say("enable"); }

void SampleLogger::onFirstFrame() {
  say("first frame");
  invoke("Delayed", delay);
  startRoutine("Countdown");
}

// The per-step and per-frame calls run many times a second; the first of each shows the order.
void SampleLogger::onPhysicsStep() {
  if (!physicsSeen_) say("first physics step");
  physicsSeen_ = true;
}
void SampleLogger::onFrame() {
  if (!frameSeen_) say("first per-frame call");
  frameSeen_ = true;
}
void SampleLogger::onAfterFrame() {
  if (!afterSeen_) say("first after-frame call");
  afterSeen_ = true;
}
void SampleLogger::onDisable() { say("disable"); }
void SampleLogger::onDestroy() { say("destroy"); }

void SampleLogger::Delayed() {
  say("delayed call");
  // The reference may lead to no entity; the call is then only logged.
  if (engine::Entity* e = switchOnLater.get()) e->setActive(true);
}

void SampleLogger::SwitchOff() { entity().setActive(false); }

// Waits 0.5 s after each of the steps 3, 2 and 1, so "routine done" comes after 1.5 s of waiting
// and the switch-off is asked for 0.5 s later.
engine::Routine SampleLogger::Countdown() {
  for (int n = 3; n > 0; --n) {
    say("routine step " + std::to_string(n));
    co_await engine::WaitSeconds{0.5f};
  }
  say("routine done");
  invoke("SwitchOff", 0.5f);
}

}  // namespace app
