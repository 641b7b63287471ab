#pragma once
// The device's frame boundary in the frame: a back press made since the last frame began
// counts for this frame, and only this one (even when the game is held and does not see it).
#include "engine/scene/scene.h"
#include "engine/device/device.h"

namespace engine {

class DeviceFrame final : public SceneSystem {
 public:
  void frameBegin(Scene& scene) override { scene.device().beginFrame(); }
};

}  // namespace engine
