#pragma once
// Box shapes for the physics world, with their contact faces when asked (what lets a falling
// part land flat on a road mesh; against boxes Bullet has a box test of its own). Finding a
// box's faces is a convex hull search, by far the dearest part of adding a collider, and the
// answer depends only on the box's size and margin: boxes of the same size share one set,
// built the first time that size is asked for. Internal to engine/physics (it speaks Bullet).
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <map>
#include <memory>
#include <tuple>

namespace engine {

class BoxShapes {
 public:
  // A box of these half extents, its margin made thin enough for a thin box, with faces
  // unless told otherwise.
  std::unique_ptr<btBoxShape> make(const btVector3& half, bool withFaces = true);
  // Gives a box made here without faces its faces.
  void addFaces(btBoxShape& box);

 private:
  using Size = std::tuple<btScalar, btScalar, btScalar, btScalar>;  // half extents, margin
  std::shared_ptr<const btBoxShape> facesFor(const btVector3& half, btScalar margin);
  // Sizes no live box uses are dropped once there are more than this many.
  static constexpr std::size_t kKeptSizes = 2048;
  void dropUnused();

  std::map<Size, std::shared_ptr<const btBoxShape>> faces_;  // each owns its faces
};

}  // namespace engine
