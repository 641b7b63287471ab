#include "app/window/scene_painter.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderer.h"
#include "engine/render/water_surface.h"

namespace app {

namespace {

const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Flat colour with one directional light and a fixed share of ambient light, so faces turned
// away from the sun stay readable.
const char* const kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), uTowardLight), 0.0);
  fragColor = vec4(uColor.rgb * (vec3(0.4) + 0.6 * diffuse * uLightColor), uColor.a);
}
)";

const engine::Color kDefaultColor{0.8f, 0.8f, 0.8f, 1.0f};
const engine::Vec3 kDefaultTowardLight = glm::normalize(engine::Vec3(-0.3f, 1.0f, -0.5f));

// A renderer's colour: "_Color" of its first material. On the water the surface's own material
// wins, since that is the one each level tints.
engine::Color colorOf(const engine::Entity& e, const engine::Renderer& renderer) {
  engine::MaterialRef material = renderer.sharedMaterial();
  if (const auto* water = e.get<engine::WaterSurface>(); water && water->sharedMaterial()) material = water->sharedMaterial();
  return material && material->hasProperty("_Color") ? material->getColor("_Color") : kDefaultColor;
}

// Fixed directions spread over the upper half of a sphere (a golden-angle spiral), so a burst
// looks the same every time it plays.
engine::Vec3 burstDirection(int i, int count) {
  const float up = 1.0f - (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
  const float around = 2.39996323f * static_cast<float>(i);
  const float flat = std::sqrt(1.0f - up * up);
  return {flat * std::cos(around), up, flat * std::sin(around)};
}

}  // namespace

ScenePainter::ScenePainter() : program_(kVertexShader, kFragmentShader) {
  for (Primitive p : {Primitive::Box, Primitive::Sphere, Primitive::Cylinder, Primitive::Quad}) {
    const MeshData data = makePrimitive(p);
    Mesh& mesh = meshes_[static_cast<std::size_t>(p)];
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
  glBindVertexArray(0);
  viewProjectionAt_ = program_.uniform("uViewProjection");
  modelAt_ = program_.uniform("uModel");
  normalMatrixAt_ = program_.uniform("uNormalMatrix");
  colorAt_ = program_.uniform("uColor");
  towardLightAt_ = program_.uniform("uTowardLight");
  lightColorAt_ = program_.uniform("uLightColor");
}

ScenePainter::~ScenePainter() {
  for (Mesh& mesh : meshes_) {
    glDeleteBuffers(2, mesh.buffers);
    glDeleteVertexArrays(1, &mesh.vertexArray);
  }
}

void ScenePainter::draw(const engine::Scene& scene, float aspect) {
  const engine::Camera* camera = engine::Camera::main(scene);
  if (!camera) return;
  glUseProgram(program_.id());
  const engine::Mat4 worldToClip = viewProjection(camera->entity(), camera->fieldOfView, aspect);
  glUniformMatrix4fv(viewProjectionAt_, 1, GL_FALSE, glm::value_ptr(worldToClip));

  engine::Vec3 towardLight = kDefaultTowardLight;
  engine::Vec3 lightColor{1.0f};
  if (const auto* light = scene.findFirst<engine::Light>()) {
    towardLight = -light->direction();
    lightColor = engine::Vec3(light->color) * light->intensity;
  }
  glUniform3fv(towardLightAt_, 1, glm::value_ptr(towardLight));
  glUniform3fv(lightColorAt_, 1, glm::value_ptr(lightColor));

  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // quads are seen from both sides
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const auto& root : scene.roots()) drawEntity(*root);
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
}

void ScenePainter::drawEntity(const engine::Entity& e) {
  if (!e.activeInHierarchy()) return;
  for (const auto& c : e.components()) {
    if (!c->enabled()) continue;
    if (const auto* renderer = dynamic_cast<const engine::Renderer*>(c.get())) {
      drawMesh(primitiveFor(renderer->mesh), e.localToWorld(), colorOf(e, *renderer));
    } else if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(c.get()); effect && effect->isPlaying()) {
      constexpr int kParticles = 12;
      const float t = effect->duration > 0.0f ? std::clamp(effect->elapsed() / effect->duration, 0.0f, 1.0f) : 1.0f;
      engine::Color color = effect->color;
      color.w *= 1.0f - t;
      for (int i = 0; i < kParticles; ++i) {
        const engine::Vec3 at = e.position() + burstDirection(i, kParticles) * (1.5f * t);
        drawMesh(Primitive::Box, glm::scale(glm::translate(engine::Mat4(1.0f), at), engine::Vec3(0.25f * (1.0f - t))),
                 color);
      }
    }
  }
  for (const auto& child : e.children()) drawEntity(*child);
}

void ScenePainter::drawMesh(Primitive primitive, const engine::Mat4& model, engine::Color color) {
  const glm::mat3 linear(model);
  // A renderer scaled to nothing in some direction has no surface to show.
  if (std::abs(glm::determinant(linear)) < 1e-12f) return;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  glUniformMatrix4fv(modelAt_, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(normalMatrixAt_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(colorAt_, 1, glm::value_ptr(color));
  const Mesh& mesh = meshes_[static_cast<std::size_t>(primitive)];
  glBindVertexArray(mesh.vertexArray);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace app
