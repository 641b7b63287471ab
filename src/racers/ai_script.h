#pragma once
// Starts an opponent at its running speed when the countdown ends, and lets event lists change
// its speed on the way.
#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"

namespace game {

class PathFollower;
class PlayerScript;

class AiScript final : public engine::Component {
 public:
  engine::Ref<PathFollower> PF;
  engine::Ref<PlayerScript> PS;
  float speed = 1.0f;

  static void describe(engine::TypeBuilder<AiScript>& t);
  void onFirstFrame() override;
  void AIGameStart();
  void setSpeed(float f);
};

}  // namespace game
