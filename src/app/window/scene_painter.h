#pragma once
// The 3D pass: every active, enabled renderer as its primitive, flat-shaded in its first
// material's "_Color" under the scene's light, seen from the main camera; particle effects
// that are playing as a burst of small cubes.
#include <array>
#include <memory>

#include "app/window/gl_program.h"
#include "app/window/scene_geometry.h"
#include "engine/core/scene.h"

namespace app {

class ScenePainter {
 public:
  // Needs the window's GL context current; throws std::runtime_error when the shaders fail.
  ScenePainter();
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  // Draws into the current viewport, whose width over height is `aspect`. Nothing without a
  // camera.
  void draw(const engine::Scene& scene, float aspect);

 private:
  struct Mesh {
    unsigned vertexArray = 0;
    unsigned buffers[2] = {0, 0};
    int indexCount = 0;
  };
  void drawMesh(Primitive primitive, const engine::Mat4& model, engine::Color color);
  void drawEntity(const engine::Entity& e);

  GlProgram program_;
  std::array<Mesh, 4> meshes_;  // by Primitive
  int viewProjectionAt_ = -1;
  int modelAt_ = -1;
  int normalMatrixAt_ = -1;
  int colorAt_ = -1;
  int towardLightAt_ = -1;
  int lightColorAt_ = -1;
};

}  // namespace app
