#pragma once
// Cycles the main colour of its entity's materials through three colours, one every waitTime
// seconds, for as long as it lives. The first colour shows after the first wait.
#include "engine/objects/component.h"
#include "engine/data/registry.h"
#include "engine/core/math.h"
#include "engine/sched/routine.h"

namespace game {

class ChangeTransparency final : public engine::Component {
 public:
  engine::Color color1{1.0f};
  engine::Color color2{1.0f};
  engine::Color color3{1.0f};
  float waitTime = 1.0f;  // seconds between changes, read afresh for every wait

  static void describe(engine::TypeBuilder<ChangeTransparency>& t);
  void onFirstFrame() override;
  engine::Routine ChangeTrans();

 private:
  // Onto the renderers of this entity only, not its children, each through its own material
  // instance so other users of the shared material keep their look.
  void apply(engine::Color colour);
};

}  // namespace game
