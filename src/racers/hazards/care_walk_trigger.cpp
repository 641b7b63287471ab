/*
 * Turns a tagged racer's entry into a call on the level, which is told the racer's entity and
 * whether careful walking begins or ends.
 */
#include "racers/hazards/care_walk_trigger.h"

#include "engine/objects/entity.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "racers/course.h"

namespace game {

void CareWalkTrigger::describe(engine::TypeBuilder<CareWalkTrigger>& t) {
  t.field("LS", &CareWalkTrigger::LS).field("CareWalk", &CareWalkTrigger::CareWalk);
}

void CareWalkTrigger::onTriggerEnter(engine::Collider& other) {
  engine::Entity& racer = other.entity();
  if (!racer.hasTag("Player") && !racer.hasTag("AI")) return;
  if (!LS) {
    // One warning per zone; later racers pass through it without a message.
    if (!reportedNoLevel_) log().warning("CareWalkTrigger on \"" + entity().path() + "\" has no level (LS)");
    reportedNoLevel_ = true;
    return;
  }
  if (CareWalk) LS->SetCareWalkTrue(&racer);
  else LS->SetCareWalkFalse(&racer);
}

}  // namespace game
