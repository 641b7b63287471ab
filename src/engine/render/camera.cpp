#include "engine/render/camera.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

Camera* firstCamera(const Entity& e, bool markedMain) {
  if (!e.activeInHierarchy()) return nullptr;
  // Sounds ask for the listener as they play, so this walk runs often (Camera is final, so
  // telling one costs a type check, not a cast).
  for (const auto& c : e.components())
    if (Camera* camera = componentAs<Camera>(c.get()); camera && camera->enabled() && (!markedMain || camera->isMain))
      return camera;
  for (const auto& child : e.children())
    if (Camera* camera = firstCamera(*child, markedMain)) return camera;
  return nullptr;
}

Camera* firstCamera(const Scene& scene, bool markedMain) {
  for (const auto& root : scene.roots())
    if (Camera* camera = firstCamera(*root, markedMain)) return camera;
  return nullptr;
}

}  // namespace

Camera* Camera::main(const Scene& scene) {
  if (Camera* marked = firstCamera(scene, true)) return marked;
  return firstCamera(scene, false);
}

}  // namespace engine
