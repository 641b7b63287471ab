#include "engine/render/camera.h"

#include "engine/objects/entity.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

Camera* firstCamera(const Entity& e, bool markedMain) {
  if (!e.activeInHierarchy()) return nullptr;
  // Camera is final, so telling one costs a type check, not a cast.
  for (const auto& c : e.components())
    if (Camera* camera = componentAs<Camera>(c.get()); camera && camera->enabled() && (!markedMain || camera->isMain()))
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

void Camera::setMain(bool main) {
  if (main == isMain_) return;
  isMain_ = main;
  // A camera's mark is part of what the main camera's walk reads.
  if (onEntity()) scene().treeChanged();
}

// Sounds ask for the listener as they play and a shaking camera asks at every step, so the
// answer is kept until the scene's tree changes in any way that could change it (the tree
// version of any scene state is a value no other state has).
Camera* Camera::main(const Scene& scene) {
  static std::uint64_t keptFor = 0;
  static Camera* kept = nullptr;
  if (keptFor == scene.treeVersion()) return kept;
  kept = firstCamera(scene, true);
  if (!kept) kept = firstCamera(scene, false);
  keptFor = scene.treeVersion();
  return kept;
}

}  // namespace engine
