#pragma once
// The 3D passes. The world: every active, enabled renderer off the canvas as its primitive,
// shaded by the scene's light with ambient, seen from the main camera; back faces culled and
// opaque colours drawn without blending (the software renderer pays for every blended pixel);
// then the sky gradient where nothing was drawn, then the translucent things (blob shadows,
// particle bursts). The canvas: the models that sit among the widgets (garage exhibits, lobby
// cars), drawn by the UI camera in canvas units with a depth buffer of their own.
#include <array>
#include <memory>
#include <vector>

#include "app/window/gl_program.h"
#include "app/window/scene_geometry.h"
#include "engine/scene/scene.h"

namespace engine {
class ParticleEffect;
}

namespace app {

class ScenePainter {
 public:
  // Needs the window's GL context current; throws std::runtime_error when the shaders fail.
  ScenePainter();
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  // Draws into the current viewport, whose width over height is `aspect` and which is
  // `viewportHeight` pixels high (round parts a few pixels across are cut coarsely). Nothing
  // without a camera (the sky the window cleared to stays).
  void draw(const engine::Scene& scene, float aspect, float viewportHeight);
  // Models on the canvas, in the given order, over what is drawn already: the depth buffer is
  // cleared first, so they stand in front of everything under them. `alpha` fades them with
  // the screen they are on.
  void drawOnCanvas(const std::vector<const engine::Entity*>& models, float alpha);

 private:
  struct Mesh {
    unsigned vertexArray = 0;
    unsigned buffers[2] = {0, 0};
    int indexCount = 0;
  };
  struct Opaque {
    Primitive primitive;
    engine::Mat4 model;
    engine::Color color;
    float distance;  // from the camera, for drawing nearest first
  };
  struct Translucent {
    const engine::Entity* entity;
    const engine::ParticleEffect* effect;  // null: a blob shadow
  };
  void drawMesh(Primitive primitive, const engine::Mat4& model, engine::Color color, Detail detail = Detail::Fine);
  void collectWorld(const engine::Entity& e, std::vector<Opaque>& opaque, std::vector<Translucent>& later);
  void drawBlobs(const std::vector<Translucent>& later, const engine::Mat4& worldToClip);
  void drawBurst(const engine::ParticleEffect& effect);
  void drawSky(const engine::Entity& camera, float fieldOfView, float aspect);
  void useLight(engine::Vec3 towardLight, engine::Vec3 lightColor);

  GlProgram program_;
  GlProgram blobProgram_;
  GlProgram skyProgram_;
  std::array<std::array<Mesh, 5>, kDetailCount> meshes_;  // by Detail, then by Primitive
  unsigned skyArray_ = 0;
  int viewProjectionAt_ = -1;
  int modelAt_ = -1;
  int normalMatrixAt_ = -1;
  int colorAt_ = -1;
  int towardLightAt_ = -1;
  int lightColorAt_ = -1;
  int blobViewProjectionAt_ = -1;
  int blobModelAt_ = -1;
  int blobAlphaAt_ = -1;
  int skyForwardAt_ = -1;
  int skyRightAt_ = -1;
  int skyUpAt_ = -1;
};

}  // namespace app
