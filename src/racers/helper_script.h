#pragma once
// The speed table every racer takes its speeds from (path units per second), plus the camera
// shake the hammers use and three transparency operations that change nothing.
#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/data/registry.h"
#include "engine/sched/routine.h"

namespace game {

class HelperScript final : public engine::Component {
 public:
  inline static const float PlayerRunSpeed = 1.8f;
  inline static const float PlayerCareSpeed = 0.7f;
  inline static const float PlayerStairSpeed = 0.6f;
  inline static const float AIRunSpeed = 1.4f;
  inline static const float AICareSpeed = 0.6f;   // nothing reads it
  inline static const float AIStairSpeed = 0.4f;  // nothing reads it

  static void describe(engine::TypeBuilder<HelperScript>& t);
};

}  // namespace game
