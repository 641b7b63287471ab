#pragma once
// The start menu seeds a fresh install as it loads, before anything shows its balance: the
// first screen a player sees already shows the first-run coins, and the level start and the
// garage then find the seeding done. The same seeding as theirs, so the values never depend
// on which screen comes first.
#include "engine/objects/component.h"
#include "engine/scene/scene.h"
#include "engine/data/registry.h"
#include "state/saved_progress.h"

namespace game {

class FirstRunSeed final : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<FirstRunSeed>&) {}
  void onWake() override { progress::seedFirstRun(scene().prefs(), log()); }
};

}  // namespace game
