/*
 * Stores a triangle mesh for collision and checks its indices when it is enabled or replaced while
 * active; a bad mesh is only logged, and the call into the physics world still goes ahead.
 */
#include "engine/physics/internal/mesh_collider.h"

#include "engine/objects/entity.h"
#include "engine/core/log.h"
#include "engine/data/registry.h"

namespace engine {

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
  describeCollider(t);
  t.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
}

void MeshCollider::setMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles) {
  vertices = std::move(newVertices);
  triangles = std::move(newTriangles);
  // While inactive nothing is logged here, since onEnable runs the same check later.
  if (isActiveAndEnabled()) reportProblem();
  shapeChanged();
}

std::string MeshCollider::problem() const {
  // An empty list passes; 7 indices fail before any is range-checked.
  if (triangles.size() % 3 != 0)
    return std::to_string(triangles.size()) + " triangle indices (not a multiple of 3)";
  // Stops at the first bad index: with 4 vertices, 3 passes and 4 is reported.
  for (int index : triangles)
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
      return "triangle index " + std::to_string(index) + ", out of range for " + std::to_string(vertices.size()) +
             " vertices";
  return {};
}

void MeshCollider::onEnable() {
  reportProblem();
  Collider::onEnable();
}

void MeshCollider::reportProblem() const {
  std::string what = problem();
  if (!what.empty())
    log().warning("MeshCollider on \"" + entity().path() + "\" has " + what + "; it collides with nothing");
}

}  // namespace engine
