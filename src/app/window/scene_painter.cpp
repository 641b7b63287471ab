#include "app/window/scene_painter.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/canvas.h"
#include "app/window/particle_burst.h"
#include "app/window/sky.h"
#include "app/window/ui_layout.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderer.h"
#include "engine/render/water_surface.h"

namespace app {

namespace {

// One directional light and a sky-tinted ambient share, so faces turned away from the sun stay
// readable and faces turned up catch a little of the sky. Lit per vertex: the primitives' faces
// are flat or gently curved, and a software renderer pays for every instruction per pixel.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
out vec4 vColor;
void main() {
  vec3 n = normalize(uNormalMatrix * aNormal);
  float diffuse = max(dot(n, uTowardLight), 0.0);
  vec3 ambient = mix(vec3(0.30, 0.28, 0.26), vec3(0.42, 0.47, 0.55), n.y * 0.5 + 0.5);
  vColor = vec4(uColor.rgb * (ambient + 0.75 * diffuse * uLightColor), uColor.a);
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The soft shadow under a car: dark in the middle, gone at its rim.
const char* const kBlobVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec2 vFlat;
void main() {
  vFlat = aPosition.xz;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

const char* const kBlobFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vFlat;
uniform float uAlpha;
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 0.0, 0.0, uAlpha * (1.0 - smoothstep(0.15, 0.5, length(vFlat)))); }
)";

const engine::Color kDefaultColor{0.8f, 0.8f, 0.8f, 1.0f};
const engine::Vec3 kDefaultTowardLight = glm::normalize(engine::Vec3(-0.3f, 1.0f, -0.5f));
// The garage and lobby light their cars from the viewer's upper left, whatever the level's sun.
const engine::Vec3 kCanvasTowardLight = glm::normalize(engine::Vec3(-0.5f, 0.8f, -0.7f));
// The canvas camera stands this far in front of the canvas, so that the canvas plane fills
// the view exactly and a model's depth shows as a little perspective.
constexpr float kCanvasCameraDistance = 2000.0f;
constexpr float kBlobShadowAlpha = 0.45f;

// A renderer's colour: "_Color" of its first material. On the water the surface's own material
// wins, since that is the one each level tints.
engine::Color colorOf(const engine::Entity& e, const engine::Renderer& renderer) {
  engine::MaterialRef material = renderer.sharedMaterial();
  if (const auto* water = e.get<engine::WaterSurface>(); water && water->sharedMaterial()) material = water->sharedMaterial();
  return material && material->hasProperty("_Color") ? material->getColor("_Color") : kDefaultColor;
}

engine::Mat4 canvasViewProjection() {
  const float fov = 2.0f * std::atan(kCanvasHeight * 0.5f / kCanvasCameraDistance);
  const engine::Mat4 view = glm::translate(engine::Mat4(1.0f), engine::Vec3(0.0f, 0.0f, kCanvasCameraDistance));
  return glm::perspectiveLH_NO(fov, kCanvasWidth / kCanvasHeight, kCanvasCameraDistance * 0.5f,
                               kCanvasCameraDistance * 1.5f) *
         view;
}

}  // namespace

ScenePainter::ScenePainter()
    : program_(kVertexShader, kFragmentShader),
      blobProgram_(kBlobVertexShader, kBlobFragmentShader),
      skyProgram_(kSkyVertexShader, kSkyFragmentShader) {
  for (Detail d : {Detail::Fine, Detail::Medium, Detail::Coarse}) {
    for (Primitive p : {Primitive::Box, Primitive::Sphere, Primitive::Cylinder, Primitive::Quad, Primitive::Blob}) {
      const MeshData data = makePrimitive(p, d);
      Mesh& mesh = meshes_[static_cast<std::size_t>(d)][static_cast<std::size_t>(p)];
      glGenVertexArrays(1, &mesh.vertexArray);
      glGenBuffers(2, mesh.buffers);
      glBindVertexArray(mesh.vertexArray);
      glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[0]);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)), data.vertices.data(),
                   GL_STATIC_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.buffers[1]);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                   data.indices.data(), GL_STATIC_DRAW);
      constexpr GLsizei kStride = 6 * sizeof(float);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(3 * sizeof(float)));
      mesh.indexCount = static_cast<int>(data.indices.size());
    }
  }
  glGenVertexArrays(1, &skyArray_);  // the sky's corners come from gl_VertexID alone
  glBindVertexArray(0);
  viewProjectionAt_ = program_.uniform("uViewProjection");
  modelAt_ = program_.uniform("uModel");
  normalMatrixAt_ = program_.uniform("uNormalMatrix");
  colorAt_ = program_.uniform("uColor");
  towardLightAt_ = program_.uniform("uTowardLight");
  lightColorAt_ = program_.uniform("uLightColor");
  blobViewProjectionAt_ = blobProgram_.uniform("uViewProjection");
  blobModelAt_ = blobProgram_.uniform("uModel");
  blobAlphaAt_ = blobProgram_.uniform("uAlpha");
  skyForwardAt_ = skyProgram_.uniform("uForward");
  skyRightAt_ = skyProgram_.uniform("uRight");
  skyUpAt_ = skyProgram_.uniform("uUp");
}

ScenePainter::~ScenePainter() {
  for (auto& detail : meshes_)
    for (Mesh& mesh : detail) {
      glDeleteBuffers(2, mesh.buffers);
      glDeleteVertexArrays(1, &mesh.vertexArray);
    }
  glDeleteVertexArrays(1, &skyArray_);
}

void ScenePainter::useLight(engine::Vec3 towardLight, engine::Vec3 lightColor) {
  glUniform3fv(towardLightAt_, 1, glm::value_ptr(towardLight));
  glUniform3fv(lightColorAt_, 1, glm::value_ptr(lightColor));
}

void ScenePainter::draw(const engine::Scene& scene, float aspect, float viewportHeight) {
  const engine::Camera* camera = engine::Camera::main(scene);
  if (!camera) return;
  glUseProgram(program_.id());
  const engine::Mat4 worldToClip = viewProjection(camera->entity(), camera->fieldOfView, aspect);
  glUniformMatrix4fv(viewProjectionAt_, 1, GL_FALSE, glm::value_ptr(worldToClip));
  if (const auto* light = scene.findFirst<engine::Light>()) {
    useLight(-light->direction(), engine::Vec3(light->color) * light->intensity);
  } else {
    useLight(kDefaultTowardLight, engine::Vec3(1.0f));
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  std::vector<Opaque> opaque;
  std::vector<Translucent> later;
  for (const auto& root : scene.roots()) collectWorld(*root, opaque, later);
  // What lies wholly outside the view (the track behind the camera, trees off to the side)
  // costs the software renderer its vertices and a draw for nothing.
  const ViewVolume volume(worldToClip);
  std::erase_if(opaque, [&](const Opaque& o) { return !volume.mayShow(o.model); });
  // Nearest first, so the depth test turns away hidden pixels before they are shaded; the
  // ground, whose middle lies far off, comes last and is shaded only where nothing stands.
  const engine::Vec3 eye = camera->entity().position();
  for (Opaque& o : opaque) o.distance = glm::length(engine::Vec3(o.model[3]) - eye);
  std::sort(opaque.begin(), opaque.end(), [](const Opaque& a, const Opaque& b) { return a.distance < b.distance; });
  // A part faded (a hazard between the camera and the player's car) is drawn after everything
  // solid, farthest first, blended over what lies behind it.
  const auto firstFaded =
      std::stable_partition(opaque.begin(), opaque.end(), [](const Opaque& o) { return o.color.w >= 1.0f; });
  // Down the track most round parts (wheels, coins, hazards' drums, tree tops) are a few dozen
  // pixels across or less and are drawn with fewer triangles.
  const float fov = glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f));
  const float pixelsPerUnit = viewportHeight * 0.5f / std::tan(fov * 0.5f);
  for (auto o = opaque.begin(); o != firstFaded; ++o)
    drawMesh(o->primitive, o->model, o->color, detailFor(o->model, o->distance, pixelsPerUnit));

  drawSky(camera->entity(), camera->fieldOfView, aspect);

  // Translucent last, over the sky too, without writing depth: they never hide one another.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawBlobs(later, worldToClip);
  glUseProgram(program_.id());
  std::sort(firstFaded, opaque.end(), [](const Opaque& a, const Opaque& b) { return a.distance > b.distance; });
  for (auto o = firstFaded; o != opaque.end(); ++o)
    drawMesh(o->primitive, o->model, o->color, detailFor(o->model, o->distance, pixelsPerUnit));
  for (const Translucent& t : later)
    if (t.effect) drawBurst(*t.effect);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
}

void ScenePainter::drawOnCanvas(const std::vector<const engine::Entity*>& models, float alpha) {
  glUseProgram(program_.id());
  const engine::Mat4 canvasToClip = canvasViewProjection();
  glUniformMatrix4fv(viewProjectionAt_, 1, GL_FALSE, glm::value_ptr(canvasToClip));
  useLight(kCanvasTowardLight, engine::Vec3(1.0f));
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  if (alpha < 1.0f) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  for (const engine::Entity* e : models) {
    const auto* renderer = e->get<engine::Renderer>();
    engine::Color color = colorOf(*e, *renderer);
    color.w *= alpha;
    const Primitive shape = primitiveFor(renderer->mesh);
    if (shape == Primitive::Blob) continue;  // no ground under a card to cast on
    drawMesh(shape, e->localToWorld(), color);
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void ScenePainter::collectWorld(const engine::Entity& e, std::vector<Opaque>& opaque, std::vector<Translucent>& later) {
  if (!e.activeInHierarchy() || drawnOnCanvas(e)) return;
  for (const auto& c : e.components()) {
    if (!c->enabled()) continue;
    if (const auto* renderer = dynamic_cast<const engine::Renderer*>(c.get())) {
      const Primitive shape = primitiveFor(renderer->mesh);
      if (shape == Primitive::Blob) {
        later.push_back({&e, nullptr});
      } else {
        opaque.push_back({shape, e.localToWorld(), colorOf(e, *renderer), 0.0f});
      }
    } else if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(c.get()); effect && effect->isPlaying()) {
      later.push_back({&e, effect});
    }
  }
  for (const auto& child : e.children()) collectWorld(*child, opaque, later);
}

void ScenePainter::drawBlobs(const std::vector<Translucent>& later, const engine::Mat4& worldToClip) {
  glUseProgram(blobProgram_.id());
  glUniformMatrix4fv(blobViewProjectionAt_, 1, GL_FALSE, glm::value_ptr(worldToClip));
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);  // a shadow lies on the road and must win against it
  const Mesh& mesh = meshes_[static_cast<std::size_t>(Detail::Fine)][static_cast<std::size_t>(Primitive::Blob)];
  glBindVertexArray(mesh.vertexArray);
  for (const Translucent& t : later) {
    if (t.effect) continue;
    const engine::Mat4 model = t.entity->localToWorld();
    glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
    glUniformMatrix4fv(blobModelAt_, 1, GL_FALSE, glm::value_ptr(model));
    glUniform1f(blobAlphaAt_, kBlobShadowAlpha * colorOf(*t.entity, *t.entity->get<engine::Renderer>()).w);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void ScenePainter::drawBurst(const engine::ParticleEffect& effect) {
  for (const BurstPiece& piece : burstPieces(effect, effect.origin())) drawMesh(Primitive::Box, piece.model, piece.color);
}

void ScenePainter::drawSky(const engine::Entity& camera, float fieldOfView, float aspect) {
  glUseProgram(skyProgram_.id());
  const float up = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
  const engine::Quat turn = camera.rotation();
  const engine::Vec3 forward = turn * engine::Vec3(0, 0, 1);
  const engine::Vec3 right = turn * engine::Vec3(1, 0, 0) * (up * aspect);
  const engine::Vec3 upward = turn * engine::Vec3(0, 1, 0) * up;
  glUniform3fv(skyForwardAt_, 1, glm::value_ptr(forward));
  glUniform3fv(skyRightAt_, 1, glm::value_ptr(right));
  glUniform3fv(skyUpAt_, 1, glm::value_ptr(upward));
  glDepthFunc(GL_LEQUAL);  // only where the depth buffer still holds the far plane
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyArray_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void ScenePainter::drawMesh(Primitive primitive, const engine::Mat4& model, engine::Color color, Detail detail) {
  const glm::mat3 linear(model);
  // A renderer scaled to nothing in some direction has no surface to show.
  const float determinant = glm::determinant(linear);
  if (std::abs(determinant) < 1e-12f) return;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  glUniformMatrix4fv(modelAt_, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(normalMatrixAt_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(colorAt_, 1, glm::value_ptr(color));
  // A mirroring scale turns the triangles' winding round; so must the culling.
  glFrontFace(determinant < 0.0f ? GL_CCW : GL_CW);
  const Mesh& mesh = meshes_[static_cast<std::size_t>(detail)][static_cast<std::size_t>(primitive)];
  glBindVertexArray(mesh.vertexArray);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace app
