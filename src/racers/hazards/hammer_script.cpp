/*
 * One impact has two independent results: the effect replays each time, while the camera shakes
 * only if PlayerInRange is set at that moment. SetPlayerInRange just stores the flag, so it must
 * be up to date before the hammer lands.
 */
#include "racers/hazards/hammer_script.h"

#include "engine/core/log.h"
#include "racers/hazards/replay_effect.h"
#include "racers/helper_script.h"

namespace game {

void HammerScript::describe(engine::TypeBuilder<HammerScript>& t) {
  t.field("PlayerInRange", &HammerScript::PlayerInRange)
      .field("HS", &HammerScript::HS)
      .field("Effect", &HammerScript::Effect)
      .method("HammerTouchesGroud", &HammerScript::HammerTouchesGroud)
      .method("SetPlayerInRange", &HammerScript::SetPlayerInRange);
}

void HammerScript::HammerTouchesGroud() {
  if (Effect) {
    replayEffect(*Effect);
  } else if (!reportedNoEffect_) {
    log().warning("HammerScript on \"" + entity().path() + "\" has no Effect to replay");
    reportedNoEffect_ = true;
  }
  // Only the shake is left from here, so a missing HS goes unreported until the hammer lands with
  // the player in range.
  if (!PlayerInRange) return;
  if (HS) {
    // The shake belongs to the level's HelperScript: one shake at a time for all its hammers.
    HS->ShakeCam();
  } else if (!reportedNoHelper_) {
    log().warning("HammerScript on \"" + entity().path() + "\" has no HelperScript (HS) to shake the camera");
    reportedNoHelper_ = true;
  }
}

void HammerScript::SetPlayerInRange(bool b) { PlayerInRange = b; }

}  // namespace game
