#pragma once
// A hammer that slams onto the track. Its animation calls HammerTouchesGroud when the head hits
// the ground: the impact effect replays, and the camera shakes if the player is near (a zone
// around the hammer calls SetPlayerInRange on entry and exit).
#include "engine/objects/component.h"
#include "engine/data/registry.h"
#include "engine/objects/entity.h"

namespace game {

class HelperScript;

class HammerScript final : public engine::Component {
 public:
  bool PlayerInRange = false;
  engine::Ref<HelperScript> HS;
  engine::EntityRef Effect;

  static void describe(engine::TypeBuilder<HammerScript>& t);
  void HammerTouchesGroud();
  void SetPlayerInRange(bool b);

 private:
  bool reportedNoEffect_ = false;
  bool reportedNoHelper_ = false;
};

}  // namespace game
