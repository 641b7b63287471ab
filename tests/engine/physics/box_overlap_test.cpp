// The quick box test answers for the contact search only where it cannot be wrong: over box
// pairs of every size and turn placed near touching, an answer it gives is the contact
// search's, and one it promises to keep stays true while the pair moves less than promised.
#include "engine/physics/internal/box_overlap.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/internal/box_shapes.h"
#include "engine/physics/contact_search.h"

namespace {

using engine::BoxOverlap;

class NearTouchingBoxes : public ::testing::Test {
 protected:
  // Whether the contact search finds the two boxes overlapping.
  bool searchSaysOverlapping(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b,
                             const btTransform& poseB) {
    return search.overlapping(a, poseA, b, poseB);
  }

  float unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); }
  btVector3 direction() {
    return btVector3(unit() - 0.5f, unit() - 0.5f, unit() - 0.5f).normalized();
  }
  btVector3 halfExtents() { return {0.01f + 1.5f * unit(), 0.01f + 1.5f * unit(), 0.01f + 1.5f * unit()}; }
  // Every third turn is none, so that faces lie flat on faces as they do on the road.
  btQuaternion turn(int i) { return btQuaternion(direction(), i % 3 == 0 ? 0.0f : 6.28f * unit()); }

  physics_testing::ContactSearch search;
  engine::BoxShapes shapes;
  std::mt19937 random{7};
};

TEST_F(NearTouchingBoxes, AnswersAndPromisesAgreeWithTheContactSearch) {
  int answers[3] = {0, 0, 0};
  int promisesKept = 0;
  for (int i = 0; i < 1500; ++i) {
    const auto a = shapes.make(halfExtents());
    const auto b = shapes.make(halfExtents());
    const btTransform poseA(turn(i), btVector3(0.0f, 0.0f, 0.0f));
    btTransform poseB(turn(i + 1), btVector3(0.0f, 0.0f, 0.0f));
    // Where along a direction the contact search sees them start touching, then a little
    // nearer or farther than that.
    const btVector3 along = direction();
    float inside = 0.0f, outside = 6.0f;
    for (int k = 0; k < 20; ++k) {
      const float middle = 0.5f * (inside + outside);
      poseB.setOrigin(along * middle);
      (searchSaysOverlapping(*a, poseA, *b, poseB) ? inside : outside) = middle;
    }
    poseB.setOrigin(along * (inside + 0.15f * (unit() - 0.5f)));

    const engine::BoxTest test = engine::classifyBoxes(*a, poseA, *b, poseB);
    ++answers[static_cast<int>(test.overlap)];
    if (test.overlap == BoxOverlap::Unsure) continue;
    const bool overlapping = test.overlap == BoxOverlap::Overlapping;
    ASSERT_EQ(searchSaysOverlapping(*a, poseA, *b, poseB), overlapping) << "pair " << i;
    if (test.holdsFor <= 0.0) continue;
    // Moved short of the promise, by a shift or a turn about b's centre (no point of b
    // moves farther than the half diagonal times the turn's angle).
    btTransform moved = poseB;
    if (i % 2 == 0) {
      moved.setOrigin(poseB.getOrigin() + direction() * static_cast<float>(0.95 * test.holdsFor));
    } else {
      const float reach = b->getHalfExtentsWithMargin().length();
      const float angle = static_cast<float>(0.95 * test.holdsFor) / reach;
      moved.setRotation(btQuaternion(direction(), angle) * poseB.getRotation());
    }
    ASSERT_EQ(searchSaysOverlapping(*a, poseA, *b, moved), overlapping) << "pair " << i << " moved";
    ++promisesKept;
  }
  // Every kind of answer came up, and promises were tested, so the checks above ran.
  EXPECT_GT(answers[static_cast<int>(BoxOverlap::Apart)], 100);
  EXPECT_GT(answers[static_cast<int>(BoxOverlap::Overlapping)], 100);
  EXPECT_GT(answers[static_cast<int>(BoxOverlap::Unsure)], 0);
  EXPECT_GT(promisesKept, 100);
}

}  // namespace
