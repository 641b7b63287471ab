#pragma once
// A camera the front end renders the scene from: its entity's pose, a vertical field of view,
// and whether it is the main camera (the one the game shakes and the window shows).
#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace engine {

class Scene;

class Camera final : public Component {
 public:
  // Cameras are what the main camera's walk looks for: what holds one counts it.
  Camera() : Component(Sought{}) {}

  float fieldOfView = 60.0f;  // vertical, in degrees

  static void describe(TypeBuilder<Camera>& t) { t.field("fieldOfView", &Camera::fieldOfView).field("main", &Camera::isMain_); }

  // Whether it is marked as the main camera ("main" in content).
  bool isMain() const { return isMain_; }
  void setMain(bool main);

  // The first camera in scene order that is active, enabled and marked main; failing that, the
  // first active and enabled camera; null when there is none.
  static Camera* main(const Scene& scene);

 private:
  bool isMain_ = false;
};

}  // namespace engine
