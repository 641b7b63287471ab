#include "presentation/look_at_script.h"

#include "engine/core/log.h"

namespace game {

void LookAtScript::describe(engine::TypeBuilder<LookAtScript>& t) { t.field("Target", &LookAtScript::Target); }

void LookAtScript::onAfterFrame() {
  if (!Target) {
    // Every frame, on purpose: a camera staring at nothing is easy to miss in a level.
    log().debug("Camera Target Is Null");
    return;
  }
  entity().lookAt(Target->position());
}

}  // namespace game
