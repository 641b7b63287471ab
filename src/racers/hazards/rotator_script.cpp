/*
 * Waits t seconds from the first frame through a delayed call to ActivateAnimatorAfter, which then
 * enables the animator or warns that there is none.
 */
#include "racers/hazards/rotator_script.h"

#include "engine/anim/animator.h"
#include "engine/objects/entity.h"
#include "engine/core/log.h"

namespace game {

void RotatorScript::describe(engine::TypeBuilder<RotatorScript>& b) {
  b.field("Anim", &RotatorScript::Anim)
      .field("t", &RotatorScript::t)
      .method("ActivateAnimatorAfter", &RotatorScript::ActivateAnimatorAfter);
}

// The string repeats the name registered in describe; rename both together.
void RotatorScript::onFirstFrame() { invoke("ActivateAnimatorAfter", t); }

void RotatorScript::ActivateAnimatorAfter() {
  if (!Anim) {
    log().warning("RotatorScript on \"" + entity().path() + "\" has no animator (Anim) to start");
    return;
  }
  Anim->setEnabled(true);
}

}  // namespace game
