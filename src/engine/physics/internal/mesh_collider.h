#pragma once
// A static triangle mesh, for the road: loose car parts land on it. Vertices are in the
// entity's local units; the mesh takes the entity's pose and scale when it joins the world and
// stays there. A broken triangle list is reported in the log, naming the entity, and the
// collider is left empty.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace engine {

class MeshCollider final : public Collider {
 public:
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle

  static void describe(TypeBuilder<MeshCollider>& t);

  // Replaces the mesh at once (and reports a broken one).
  void setMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles);
  // What is wrong with the triangle list; empty when the mesh can be used.
  std::string problem() const;

  void onEnable() override;

 private:
  void reportProblem() const;
};

}  // namespace engine
