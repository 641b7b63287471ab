// A box spinning on the spot about one of its own axes (a car's wheel) at the edge of a
// trigger: whatever shortcut the trigger search takes, the trigger hears it inside exactly at
// the steps at which the contact search finds the two overlapping.
#include <gtest/gtest.h>

#include "engine/physics/internal/box_shapes.h"
#include "engine/physics/contact_search.h"
#include "engine/physics/physics_scene.h"

namespace {

using engine::Vec3;
using physics_testing::PhysicsScene;

// Whether the trigger it sits on has the other collider inside, by the enter and exit calls.
class Inside : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider&) override { inside = true; }
  void onTriggerExit(engine::Collider&) override { inside = false; }
  bool inside = false;
};

// The contact search on two boxes of these sizes where the two entities stand.
bool searchSaysOverlapping(physics_testing::ContactSearch& search, const engine::Entity& a, Vec3 sizeA,
                           const engine::Entity& b, Vec3 sizeB) {
  const auto half = [](Vec3 size) { return btVector3(size.x, size.y, size.z) * 0.5f; };
  const auto pose = [](const engine::Entity& e) {
    const engine::Quat q = e.rotation();
    const Vec3 p = e.position();
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
  };
  engine::BoxShapes shapes;
  return search.overlapping(*shapes.make(half(sizeA), false), pose(a), *shapes.make(half(sizeB), false), pose(b));
}

struct SpinCase {
  const char* name;
  Vec3 wheelAt;  // the gate is 2 x 2 x 2 about the origin
  Vec3 wheelSize;
  bool wheelHasBody;
  int insideSteps;  // how many of the 144 steps the contact search finds it inside: 0, all or some
};

const Vec3 kWheel(0.2f, 0.44f, 0.44f);  // a car's wheel: its axle along x

class SpinningAtTheEdge : public ::testing::TestWithParam<SpinCase> {};

TEST_P(SpinningAtTheEdge, IsInsideExactlyWhenTheContactSearchSaysSo) {
  const Vec3 gateSize(2.0f), wheelSize = GetParam().wheelSize;
  PhysicsScene s;
  engine::Entity* gate = s.entity("Gate", Vec3(0.0f));
  s.box(*gate, gateSize)->setTrigger(true);
  auto* heard = gate->add<Inside>();
  engine::Entity* wheel = s.entity("Wheel", GetParam().wheelAt);
  if (GetParam().wheelHasBody) wheel->add<engine::RigidBody>();
  s.box(*wheel, wheelSize);

  physics_testing::ContactSearch search;
  int inside = 0;
  for (int step = 0; step < 144; ++step) {  // two turns, five degrees a step, about the axle (x)
    wheel->setLocalRotation(engine::quatFromEuler(Vec3(5.0f * static_cast<float>(step), 0.0f, 0.0f)));
    s.steps(1);
    const bool found = searchSaysOverlapping(search, *gate, gateSize, *wheel, wheelSize);
    ASSERT_EQ(heard->inside, found) << "step " << step;
    inside += found ? 1 : 0;
  }
  if (GetParam().insideSteps >= 0) EXPECT_EQ(inside, GetParam().insideSteps);
  else EXPECT_TRUE(inside > 0 && inside < 144) << inside;
}

INSTANTIATE_TEST_SUITE_P(
    Places, SpinningAtTheEdge,
    ::testing::Values(
        // The axle across the gate's side face, the wheel's inner side just inside it.
        SpinCase{"AxleThroughTheFaceJustInside", Vec3(1.07f, 0.0f, 0.0f), kWheel, false, 144},
        SpinCase{"AxleThroughTheFaceJustInsideWithABody", Vec3(1.07f, 0.0f, 0.0f), kWheel, true, 144},
        SpinCase{"AxleThroughTheFaceJustOutside", Vec3(1.13f, 0.0f, 0.0f), kWheel, false, 0},
        // The axle along the gate's top face: the corners dip in and out as it turns.
        SpinCase{"CornersDippingThroughTheTop", Vec3(0.0f, 1.27f, 0.0f), kWheel, false, -1},
        SpinCase{"BigCornersDippingFromWellAbove", Vec3(0.0f, 1.6f, 0.0f), Vec3(0.2f, 1.0f, 1.0f), false, -1},
        // Off the gate's top edge, the axle along it: in at the square turns, out at the
        // slanting ones.
        SpinCase{"CornersDippingAcrossTheTopEdge", Vec3(0.0f, 1.18f, 1.18f), kWheel, false, -1},
        SpinCase{"WellInsideTheTop", Vec3(0.0f, 0.9f, 0.0f), kWheel, true, 144},
        SpinCase{"ClearAboveTheTop", Vec3(0.0f, 1.4f, 0.0f), kWheel, false, 0}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
