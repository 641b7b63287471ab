#pragma once
// The speed table every racer takes its speeds from (path units per second), plus the camera
// shake the hammers use and three transparency operations that change nothing.
#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"
#include "engine/sched/routine.h"

namespace engine {
class Material;
}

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

  // A hammer's impact: a camera shake of 0.15 s with magnitude 0.05 (racers/hazards/camera_shake.h).
  void ShakeCam();
  // A shake of its own length and strength, run as this component's routine "Shake".
  void Shake(float duration, float magnitude);
  // Kept for event lists that may name them; they read colours and change nothing.
  void SetTransparent(engine::Entity* x);
  void ResetTransparecy(engine::Entity* x);
  void ChangeAlpha(const engine::Material& mat, float alphaValue);
};

}  // namespace game
