#pragma once
// A slow orbit for showcase cameras: the entity circles the world origin about the vertical
// axis at 75 degrees per second of game time, turning with it.
#include "engine/objects/component.h"

namespace game {

class CameraMovement final : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 75.0f;

  void onFrame() override;
};

}  // namespace game
