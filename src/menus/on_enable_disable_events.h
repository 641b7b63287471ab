#pragma once
// Fires event lists as its entity (or the component itself) is switched on and off, including
// when the scene loads with it on and when the scene goes.
#include "engine/objects/component.h"
#include "engine/data/events.h"

namespace game {

class OnEnableDisableEvents final : public engine::Component {
 public:
  engine::CustomEvents OnEnableEvents;
  engine::CustomEvents OnDisableEvents;

  static void describe(engine::TypeBuilder<OnEnableDisableEvents>& t) {
    t.field("OnEnableEvents", &OnEnableDisableEvents::OnEnableEvents)
        .field("OnDisableEvents", &OnEnableDisableEvents::OnDisableEvents);
  }
  void onEnable() override { OnEnableEvents.invoke(); }
  void onDisable() override { OnDisableEvents.invoke(); }
};

}  // namespace game
