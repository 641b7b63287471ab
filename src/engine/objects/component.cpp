/*
 * Passes a component's requests on to its entity's host, reached through entity_, which is null
 * until the component is put on an entity.
 */
#include "engine/objects/component.h"

#include "engine/objects/entity.h"
#include "engine/objects/entity_host.h"

namespace engine {

Scene& Component::scene() const { return entity_->scene(); }
Log& Component::log() const { return entity_->host().log(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  // Stored before the host is told, so hooks run from componentSwitched already read the new
  // value.
  enabled_ = on;
  // Walks read the switch of the components they look for only.
  if (sought_) entity_->host().treeChanged();
  entity_->host().componentSwitched(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && entity_->activeInHierarchy(); }

void Component::invoke(std::string_view method, float seconds) {
  // Copied into a string because the caller's text may be gone when the delay ends.
  entity_->host().delayCall(*this, std::string(method), seconds);
}

void Component::startRoutine(std::string_view method) { entity_->host().startRoutineByName(*this, method); }

void Component::stopRoutine(std::string_view method) { entity_->host().stopRoutine(id(), method); }

bool Component::isRoutineRunning(std::string_view method) const {
  return entity_->host().isRoutineRunning(id(), method);
}

}  // namespace engine
