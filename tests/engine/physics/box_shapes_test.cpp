// Boxes of one size share the contact faces of the first box of that size; the faces must be
// exactly the ones a box would find for itself, and stay alive while any box uses them.
#include "engine/physics/internal/box_shapes.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <gtest/gtest.h>

namespace {

// The faces a box of this size finds on its own, with the margin rule of the world.
void expectSameFaces(const btConvexPolyhedron& shared, const btVector3& half) {
  btBoxShape own(half);
  own.setMargin(std::min(own.getMargin(), btScalar(0.5) * std::min({half.x(), half.y(), half.z()})));
  own.initializePolyhedralFeatures();
  const btConvexPolyhedron& expected = *own.getConvexPolyhedron();
  ASSERT_EQ(shared.m_vertices.size(), expected.m_vertices.size());
  for (int i = 0; i < expected.m_vertices.size(); ++i) EXPECT_EQ(shared.m_vertices[i], expected.m_vertices[i]) << i;
  ASSERT_EQ(shared.m_faces.size(), expected.m_faces.size());
  for (int i = 0; i < expected.m_faces.size(); ++i) {
    ASSERT_EQ(shared.m_faces[i].m_indices.size(), expected.m_faces[i].m_indices.size());
    for (int k = 0; k < expected.m_faces[i].m_indices.size(); ++k)
      EXPECT_EQ(shared.m_faces[i].m_indices[k], expected.m_faces[i].m_indices[k]);
  }
  EXPECT_EQ(shared.m_radius, expected.m_radius);
}

TEST(BoxShapes, BoxesOfOneSizeShareFacesThatMatchTheirOwn) {
  engine::BoxShapes shapes;
  // A cube, a flat slab and a box at the world's thinnest.
  const btVector3 sizes[] = {{0.5f, 0.5f, 0.5f}, {2.0f, 0.1f, 0.75f}, {0.005f, 1.0f, 3.0f}};
  for (const btVector3& half : sizes) {
    auto first = shapes.make(half);
    auto second = shapes.make(half);
    ASSERT_NE(first->getConvexPolyhedron(), nullptr);
    EXPECT_EQ(first->getConvexPolyhedron(), second->getConvexPolyhedron());
    EXPECT_EQ(first->getMargin(), second->getMargin());
    expectSameFaces(*second->getConvexPolyhedron(), half);
  }
  EXPECT_NE(shapes.make(btVector3(1, 1, 1))->getConvexPolyhedron(), shapes.make(btVector3(1, 1, 2))->getConvexPolyhedron());
}

TEST(BoxShapes, ABoxMadeWithoutFacesGetsTheSameOnesLater) {
  engine::BoxShapes shapes;
  const btVector3 half(0.35f, 0.1f, 0.85f);
  auto bare = shapes.make(half, false);
  EXPECT_EQ(bare->getConvexPolyhedron(), nullptr);
  auto withFaces = shapes.make(half);
  shapes.addFaces(*bare);
  EXPECT_EQ(bare->getConvexPolyhedron(), withFaces->getConvexPolyhedron());
  EXPECT_EQ(bare->getMargin(), withFaces->getMargin());
  expectSameFaces(*bare->getConvexPolyhedron(), half);
}

TEST(BoxShapes, FacesOutliveTheFirstBoxAndTheSetThatMadeThem) {
  std::unique_ptr<btBoxShape> kept;
  {
    engine::BoxShapes shapes;
    auto first = shapes.make(btVector3(1.0f, 2.0f, 3.0f));
    kept = shapes.make(btVector3(1.0f, 2.0f, 3.0f));
  }
  // Read after both the first box and the set are gone (AddressSanitizer watches this).
  expectSameFaces(*kept->getConvexPolyhedron(), btVector3(1.0f, 2.0f, 3.0f));
}

}  // namespace
