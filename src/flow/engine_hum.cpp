/*
 * Puts the player's engine in one of three states each frame, silent, idle or driving, and matches
 * two loops to it. The racer is checked first; while driving, a rev value moves towards the car's
 * share of full speed and sets the pitch.
 */
#include "flow/engine_hum.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/objects/entity.h"
#include "engine/scene/scene.h"
#include "flow/game_controller.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"

namespace game {

void EngineHum::describe(engine::TypeBuilder<EngineHum>& t) {
  t.field("GC", &EngineHum::GC)
      .field("Clip", &EngineHum::Clip)
      .field("IdleClip", &EngineHum::IdleClip)
      .field("StandingPitch", &EngineHum::StandingPitch)
      .field("FullSpeedPitch", &EngineHum::FullSpeedPitch)
      .field("RevUpSeconds", &EngineHum::RevUpSeconds);
}

// A racer without a path follower also gives null, so onFrame can read the speed without another
// check.
const PlayerScript* EngineHum::readyRacer() const {
  const GameController* gc = GC.get();
  if (!gc || !gc->Player || RaceSession::current().paused()) return nullptr;
  const PlayerScript* racer = gc->Player->get<PlayerScript>();
  if (!racer || !racer->isActiveAndEnabled() || !racer->CanMove || racer->RaceFinished) return nullptr;
  return racer->PF ? racer : nullptr;
}

void EngineHum::onFrame() {
  const PlayerScript* racer = readyRacer();
  if (!racer) {
    silence();
    return;
  }
  engine::Audio& audio = scene().audio();
  if (racer->PF->speed <= 0.0f) {
    // Standing drops the revs at once, so the next start begins from StandingPitch.
    revs_ = 0.0f;
    audio.stopLoop(Clip);
    if (!IdleClip.empty()) audio.loop(IdleClip, 1.0f);
    return;
  }
  if (!IdleClip.empty()) audio.stopLoop(IdleClip);
  const float fullSpeed = GC->PlayerMovementSpeed > 0.0f ? GC->PlayerMovementSpeed : 1.0f;
  const float target = std::clamp(racer->PF->speed / fullSpeed, 0.0f, 1.0f);
  // With RevUpSeconds at 0.6, a frame of 0.03 s gives a step of 0.05, so 0 to 1 takes about 20
  // frames. Zero or less jumps straight to the target.
  const float step = RevUpSeconds > 0.0f ? scene().time().frameTime / RevUpSeconds : 1.0f;
  revs_ = revs_ < target ? std::min(target, revs_ + step) : std::max(target, revs_ - step);
  scene().audio().loop(Clip, StandingPitch + (FullSpeedPitch - StandingPitch) * revs_);
}

void EngineHum::onDisable() { silence(); }

void EngineHum::silence() {
  revs_ = 0.0f;
  scene().audio().stopLoop(Clip);
  if (!IdleClip.empty()) scene().audio().stopLoop(IdleClip);
}

}  // namespace game
