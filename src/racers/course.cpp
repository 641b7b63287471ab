/*
 * Turns a zone's report into a careful-walk switch on the racer that the reported part belongs to.
 */
#include "racers/course.h"

#include "racers/player_script.h"

namespace game {

namespace {
void passCareWalk(engine::Entity* x, bool on) {
  if (!x || !(x->hasTag("Player") || x->hasTag("AI"))) return;
  // A tagged part for which no PlayerScript is found is silently ignored.
  if (auto* racer = x->getInParent<PlayerScript>()) {
    if (on) racer->setCareWalkTrue();
    else racer->setCareWalkFalse();
  }
}
}  // namespace

void Course::SetCareWalkTrue(engine::Entity* x) { passCareWalk(x, true); }
void Course::SetCareWalkFalse(engine::Entity* x) { passCareWalk(x, false); }

}  // namespace game
