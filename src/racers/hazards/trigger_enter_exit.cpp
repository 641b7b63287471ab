/*
 * Both trigger callbacks put the same question to firesFor and, if it agrees, invoke the event
 * list for their own direction.
 */
#include "racers/hazards/trigger_enter_exit.h"

#include "engine/objects/entity.h"
#include "engine/physics/collider.h"

namespace game {

void TriggerEnterExit::describe(engine::TypeBuilder<TriggerEnterExit>& t) {
  t.field("ActivatorTag", &TriggerEnterExit::ActivatorTag)
      .field("OnTriggerEnterEvents", &TriggerEnterExit::OnTriggerEnterEvents)
      .field("OnTriggerExitEvents", &TriggerEnterExit::OnTriggerExitEvents);
}

// While the zone or a parent is inactive, an entry or exit is dropped, not kept for later.
bool TriggerEnterExit::firesFor(const engine::Collider& other) const {
  return entity().activeInHierarchy() && other.entity().hasTag(ActivatorTag);
}

void TriggerEnterExit::onTriggerEnter(engine::Collider& other) {
  if (firesFor(other)) OnTriggerEnterEvents.invoke();
}

void TriggerEnterExit::onTriggerExit(engine::Collider& other) {
  if (firesFor(other)) OnTriggerExitEvents.invoke();
}

}  // namespace game
