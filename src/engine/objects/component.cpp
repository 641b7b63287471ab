#include "engine/objects/component.h"

#include "engine/objects/entity.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

Scene& Component::scene() const { return entity_->scene(); }
Log& Component::log() const { return scene().log(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Walks read the switch of the components they look for only.
  if (sought_) scene().treeChanged();
  scene().componentSwitched(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && entity_->activeInHierarchy(); }

void Component::invoke(std::string_view method, float seconds) {
  Scene& s = scene();
  s.scheduler().delay(*this, std::string(method), s.time().gameTime + static_cast<double>(seconds));
}

void Component::startRoutine(std::string_view method) { scene().startRoutineByName(*this, method); }

void Component::stopRoutine(std::string_view method) { scene().scheduler().stop(id(), method); }

bool Component::isRoutineRunning(std::string_view method) const {
  return scene().scheduler().isRunning(id(), method);
}

}  // namespace engine
