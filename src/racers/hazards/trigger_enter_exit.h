#pragma once
// A zone that fires one event list when a collider with a given tag enters it and another when
// such a collider leaves. Hazards reach the racers through these lists: the zone on a hammer
// head calls OnPlayerGetHit, the zone around a hammer tells it whether the player is near.
// It remembers nobody: a racer made of several tagged colliders fires it once per collider.
#include <string>

#include "engine/objects/component.h"
#include "engine/data/registry.h"
#include "engine/data/events.h"

namespace game {

class TriggerEnterExit final : public engine::Component {
 public:
  std::string ActivatorTag;
  engine::CustomEvents OnTriggerEnterEvents;
  engine::CustomEvents OnTriggerExitEvents;

  static void describe(engine::TypeBuilder<TriggerEnterExit>& t);
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  bool firesFor(const engine::Collider& other) const;
};

}  // namespace game
