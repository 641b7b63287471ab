/*
 * Picks the sense of the swing once, on the first frame, and hands it to the animator; changing
 * ReverseSwing afterwards does not reach the bar.
 */
#include "racers/hazards/simple_rotation_bar_script.h"

#include "engine/anim/animator.h"
#include "engine/objects/entity.h"
#include "engine/core/log.h"

namespace game {

void SimpleRotationBarScript::describe(engine::TypeBuilder<SimpleRotationBarScript>& t) {
  t.field("anim", &SimpleRotationBarScript::anim).field("ReverseSwing", &SimpleRotationBarScript::ReverseSwing);
}

void SimpleRotationBarScript::onFirstFrame() {
  if (!anim) {
    log().warning("SimpleRotationBarScript on \"" + entity().path() + "\" has no animator (anim)");
    return;
  }
  anim->setFloat("Direction", ReverseSwing ? -1.0f : 1.0f);
}

}  // namespace game
