#pragma once
// The ad service in the frame: polled at every frame's start, on the real clock, so its
// notifications reach the game on the main thread and an ad ends on time even while the game
// stands still. While a full-screen ad is up it holds the game's frames, as on a phone where
// the ad takes the screen; the banner holds nothing.
#include "engine/scene/scene.h"

namespace engine {

class AdPolling final : public SceneSystem {
 public:
  void frameBegin(Scene& scene) override;
  bool holdsGame(const Scene& scene) const override;
};

}  // namespace engine
