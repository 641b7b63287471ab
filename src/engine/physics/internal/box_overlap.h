#pragma once
// A quick answer to whether two boxes overlap, for the trigger queries: most pairs are either
// well apart or well inside each other, and those need no contact search. Pairs too near
// touching to tell are left to the full test, so the answer is always the full test's.
// Internal to engine/physics (it speaks Bullet).
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <LinearMath/btTransform.h>

namespace engine {

// The contact search sees a box as its core (the box inside its margin) grown by the margin,
// with rounded edges and corners; these answers are about those shapes.
enum class BoxOverlap {
  Apart,        // apart by more than the tolerance
  Overlapping,  // overlapping by more than the tolerance
  Unsure,       // between the two: ask the full contact test
};

struct BoxTest {
  BoxOverlap overlap = BoxOverlap::Unsure;
  // The answer holds, safely, for as long as no point of box b moves by more than this in
  // box a's frame (0: no promise). Apart pairs promise only when one of a's face normals
  // keeps them apart; overlapping pairs by how deep they overlap.
  double holdsFor = 0.0;
};

BoxTest classifyBoxes(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB);

}  // namespace engine
