/*
 * Builds the unit meshes that ScenePainter uploads once, and answers its per-frame questions about
 * them. Shape functions feed a MeshBuilder, and makePrimitive() picks one by primitive and detail.
 * In a frame, viewProjection() makes the camera matrix, ViewVolume cuts it into planes, mayShow()
 * drops parts outside them, and detailFor() picks the cut for the rest. These share conventions
 * that must change together: unit-cube size, winding about the outward normal, left-handed axes
 * and clip depth from -w to w.
 */
#include "app/window/scene_geometry.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace app {

namespace {

using engine::Vec3;

// Collects one mesh; corners are added first and then joined by the indices vertex() returned.
class MeshBuilder {
 public:
  std::uint16_t vertex(Vec3 position, Vec3 normal) {
    for (float f : {position.x, position.y, position.z, normal.x, normal.y, normal.z}) mesh_.vertices.push_back(f);
    // Six floats make a vertex, so 12 floats after the second call give index 1. Indices are
    // 16-bit, which limits a mesh to 65536 vertices.
    return static_cast<std::uint16_t>(mesh_.vertices.size() / 6 - 1);
  }
  void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }
  // Corners go round the outline in order; the cut runs from a to c, and both halves keep the
  // winding of a, b, c.
  void quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  MeshData take() { return std::move(mesh_); }

 private:
  MeshData mesh_;
};

constexpr float kPi = 3.14159265358979f;

MeshData box() {
  MeshBuilder b;
  const Vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // u must not be parallel to n, or the cross product would be zero; hence the X axis for the
    // top and bottom faces. With v = n x u, going from u to v turns counter-clockwise about n,
    // which gives all six faces the right winding.
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Vec3 v = glm::cross(n, u);
    const auto corner = [&](float su, float sv) { return b.vertex(0.5f * (n + su * u + sv * v), n); };
    b.quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
  }
  return b.take();
}

// Rings run from the top pole (i = 0) to the bottom one. Each ring has slices + 1 vertices, the
// last repeating the first, so the quads need no wrap-around at the seam. At the poles one
// triangle of each quad collapses to nothing.
MeshData sphere(int stacks, int slices) {
  MeshBuilder b;
  for (int i = 0; i <= stacks; ++i) {
    const float polar = kPi * static_cast<float>(i) / static_cast<float>(stacks);
    for (int j = 0; j <= slices; ++j) {
      const float around = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
      const Vec3 n{std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)};
      b.vertex(0.5f * n, n);
    }
  }
  for (int i = 0; i < stacks; ++i)
    for (int j = 0; j < slices; ++j) {
      // Row-major index: with 16 slices a ring holds 17 vertices, so stack 2, slice 3 is 2 * 17 +
      // 3 = 37.
      const auto at = [slices](int stack, int slice) { return static_cast<std::uint16_t>(stack * (slices + 1) + slice); };
      b.quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    }
  return b.take();
}

MeshData cylinder(int slices) {
  MeshBuilder b;
  for (float side : {1.0f, -1.0f}) {
    const Vec3 n{0, side, 0};
    const std::uint16_t centre = b.vertex(0.5f * n, n);
    // The rim's starting point at angle 0, stored right after the centre so that rim - 1 is a
    // valid neighbour when j is 1.
    b.vertex({0.5f, 0.5f * side, 0.0f}, n);
    for (int j = 1; j <= slices; ++j) {
      const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
      const std::uint16_t rim = b.vertex({0.5f * std::cos(a), 0.5f * side, 0.5f * std::sin(a)}, n);
      const auto previous = static_cast<std::uint16_t>(rim - 1);
      // The bottom cap faces the other way, so its winding is swapped.
      side > 0.0f ? b.triangle(centre, rim, previous) : b.triangle(centre, previous, rim);
    }
  }
  // The wall has vertices of its own, because its normals point sideways while the caps' point up
  // or down.
  for (int j = 0; j < slices; ++j) {
    const float a0 = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
    const float a1 = 2.0f * kPi * static_cast<float>(j + 1) / static_cast<float>(slices);
    const Vec3 n0{std::cos(a0), 0, std::sin(a0)};
    const Vec3 n1{std::cos(a1), 0, std::sin(a1)};
    // The compiler may run these vertex() calls in any order; the quad still comes out right,
    // since each argument is the index of its own corner.
    b.quad(b.vertex(0.5f * n0 + Vec3(0, -0.5f, 0), n0), b.vertex(0.5f * n0 + Vec3(0, 0.5f, 0), n0),
           b.vertex(0.5f * n1 + Vec3(0, 0.5f, 0), n1), b.vertex(0.5f * n1 + Vec3(0, -0.5f, 0), n1));
  }
  return b.take();
}

// Both faces, so that culling the back faces of everything else leaves a quad seen from
// either side.
MeshData quad() {
  MeshBuilder b;
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 n{0, 0, side};
    const auto at = [&](float x, float y) { return b.vertex({x, y, 0}, n); };
    if (side < 0.0f) {
      b.quad(at(-0.5f, -0.5f), at(-0.5f, 0.5f), at(0.5f, 0.5f), at(0.5f, -0.5f));
    } else {
      b.quad(at(-0.5f, -0.5f), at(0.5f, -0.5f), at(0.5f, 0.5f), at(-0.5f, 0.5f));
    }
  }
  return b.take();
}

// A disc of diameter 1 lying flat, facing up: the blob shadow under a car.
MeshData blob() {
  constexpr int kSlices = 20;
  MeshBuilder b;
  const Vec3 up{0, 1, 0};
  const std::uint16_t centre = b.vertex({0, 0, 0}, up);
  b.vertex({0.5f, 0, 0}, up);
  for (int j = 1; j <= kSlices; ++j) {
    const float a = 2.0f * kPi * static_cast<float>(j) / kSlices;
    const std::uint16_t rim = b.vertex({0.5f * std::cos(a), 0, 0.5f * std::sin(a)}, up);
    b.triangle(centre, rim, static_cast<std::uint16_t>(rim - 1));
  }
  return b.take();
}

}  // namespace

Primitive primitiveFor(std::string_view meshName) {
  if (meshName == "sphere") return Primitive::Sphere;
  if (meshName == "cylinder") return Primitive::Cylinder;
  if (meshName == "quad") return Primitive::Quad;
  if (meshName == "shadow") return Primitive::Blob;
  return Primitive::Box;
}

MeshData makePrimitive(Primitive primitive, Detail detail) {
  // Sides for a cut that strays about a pixel at most at the largest radius the detail is drawn
  // at; a multiple of four, so that the cut still reaches the unit cube's faces.
  const int sides = detail == Detail::Fine ? 24 : detail == Detail::Medium ? 12 : 8;
  switch (primitive) {
    // The fine sphere gets 10 stacks and 16 slices rather than 24 sides; medium is 6 by 12 and
    // coarse 4 by 8. Even stack counts put a ring on the equator, so the sphere reaches its full
    // width.
    case Primitive::Sphere: return detail == Detail::Fine ? sphere(10, 16) : sphere(sides / 2, sides);
    case Primitive::Cylinder: return cylinder(sides);
    case Primitive::Quad: return quad();
    case Primitive::Blob: return blob();
    case Primitive::Box: break;
  }
  return box();
}

Detail detailFor(const engine::Mat4& model, float distance, float pixelsPerUnit) {
  // The widest the part can be round in: half its largest side.
  const float radius = 0.5f * std::max({glm::length(engine::Vec3(model[0])), glm::length(engine::Vec3(model[1])),
                                        glm::length(engine::Vec3(model[2]))});
  // Size at unit distance; the tests multiply the limits by distance instead of dividing, so
  // distance 0 simply gives Fine. With radius 0.5 and 900 pixels per unit this is 450: at distance
  // 50 the coarse limit is 600, so Coarse; at 20 the limits are 240 and 600, so Medium; at 10
  // Fine.
  const float onScreen = radius * pixelsPerUnit;
  if (onScreen < kCoarseBelowPixels * distance) return Detail::Coarse;
  return onScreen < kMediumBelowPixels * distance ? Detail::Medium : Detail::Fine;
}

ViewVolume::ViewVolume(const engine::Mat4& m) {
  // Rows of the matrix (glm stores columns): a clip-space point is inside when -w <= x, y, z <= w.
  const auto row = [&](int i) { return engine::Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const engine::Vec4 w = row(3);
  for (int axis = 0; axis < 3; ++axis) {
    // From -w <= x follows w + x >= 0, and from x <= w follows w - x >= 0. The near plane relies
    // on clip depth starting at -w, as viewProjection() produces it.
    planes_[axis * 2] = w + row(axis);
    planes_[axis * 2 + 1] = w - row(axis);
  }
  // Dividing the offset along with the normal makes the dot product a true world distance, which
  // mayShow() compares with a radius.
  for (engine::Vec4& p : planes_) p /= glm::length(engine::Vec3(p));
}

bool ViewVolume::mayShow(const engine::Mat4& model) const {
  const engine::Vec3 centre(model[3]);
  const float scale = std::max({glm::length(engine::Vec3(model[0])), glm::length(engine::Vec3(model[1])),
                                glm::length(engine::Vec3(model[2]))});
  const float radius = 0.8661f * scale;  // half the unit cube's diagonal
  // A scale of 2 gives a radius of about 1.73: a centre 2 units behind a plane is dropped, one 1.5
  // behind is kept. A part outside near a corner of the view may pass all six tests; that costs a
  // draw but hides nothing.
  for (const engine::Vec4& p : planes_)
    if (glm::dot(engine::Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

engine::Mat4 viewProjection(const engine::Entity& camera, float fieldOfView, float aspect) {
  constexpr float kNear = 0.3f;
  constexpr float kFar = 2000.0f;
  // At 0 or 180 degrees the projection degenerates. ScenePainter clamps to the same range for the
  // sky and for detail, so the limits must match.
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  // The world is left-handed (+Z forward, +X right), so is the projection.
  const engine::Mat4 view = glm::mat4_cast(glm::conjugate(camera.rotation())) * glm::translate(engine::Mat4(1.0f), -camera.position());
  return glm::perspectiveLH_NO(fov, aspect, kNear, kFar) * view;
}

}  // namespace app
