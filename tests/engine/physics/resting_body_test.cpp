// Bodies at rest sleep, and wake when what they rest on moves away or goes: a crate left
// asleep in the air would hang where its support was.
#include <gtest/gtest.h>

#include "engine/physics/physics_scene.h"

namespace {

using engine::Vec3;
using physics_testing::PhysicsScene;

enum class Support { JumpsAway, SlidesAway, SwitchedOff, Destroyed };

struct SupportCase {
  const char* name;
  bool hasBody;  // a kinematic body, or a box collider alone as the road's pieces are
  Support goes;
};

class SupportGoes : public ::testing::TestWithParam<SupportCase> {};

TEST_P(SupportGoes, TheCrateRestingOnItFalls) {
  PhysicsScene s;
  engine::Entity* floor = s.entity("Floor", Vec3(0.0f, -0.5f, 0.0f));
  if (GetParam().hasBody) floor->add<engine::RigidBody>();
  engine::BoxCollider* floorBox = s.box(*floor, Vec3(4.0f, 1.0f, 4.0f));
  engine::Entity* crate = s.entity("Crate", Vec3(0.0f, 0.6f, 0.0f));
  s.dynamicBody(*crate);
  s.box(*crate, Vec3(1.0f));
  s.steps(150);  // three seconds: long at rest, asleep if it ever sleeps
  ASSERT_NEAR(crate->position().y, 0.5f, 0.05f);

  switch (GetParam().goes) {
    case Support::JumpsAway:  // as a car set back at a checkpoint
      floor->setPosition(Vec3(30.0f, -0.5f, 0.0f));
      break;
    case Support::SlidesAway:
      for (int i = 0; i < 40; ++i) {
        floor->setPosition(floor->position() + Vec3(0.2f, 0.0f, 0.0f));
        s.steps(1);
      }
      break;
    case Support::SwitchedOff:
      floorBox->setEnabled(false);
      break;
    case Support::Destroyed:
      s.scene().destroy(*floor);
      break;
  }
  s.steps(50);
  EXPECT_LT(crate->position().y, -1.0f) << "the crate falls once nothing holds it";
}

INSTANTIATE_TEST_SUITE_P(
    Floors, SupportGoes,
    ::testing::Values(SupportCase{"BoxJumpsAway", false, Support::JumpsAway},
                      SupportCase{"BodyJumpsAway", true, Support::JumpsAway},
                      SupportCase{"BoxSlidesAway", false, Support::SlidesAway},
                      SupportCase{"BodySlidesAway", true, Support::SlidesAway},
                      SupportCase{"BoxSwitchedOff", false, Support::SwitchedOff},
                      SupportCase{"BodyDestroyed", true, Support::Destroyed}),
    [](const auto& c) { return std::string(c.param.name); });

// The lower of two stacked crates is taken up as a knocked-over car's parts are when it is
// rebuilt (made kinematic, its collider off): the upper one comes down onto the floor.
TEST(RestingBody, TheUpperOfTwoStackedCratesFallsWhenTheLowerIsTakenUp) {
  PhysicsScene s;
  engine::Entity* floor = s.entity("Floor", Vec3(0.0f, -0.5f, 0.0f));
  s.box(*floor, Vec3(6.0f, 1.0f, 6.0f));
  engine::Entity* lower = s.entity("Lower", Vec3(0.0f, 0.55f, 0.0f));
  engine::RigidBody* lowerBody = s.dynamicBody(*lower);
  engine::BoxCollider* lowerBox = s.box(*lower, Vec3(1.0f));
  engine::Entity* upper = s.entity("Upper", Vec3(0.0f, 1.6f, 0.0f));
  s.dynamicBody(*upper);
  s.box(*upper, Vec3(1.0f));
  s.steps(150);
  ASSERT_NEAR(upper->position().y, 1.5f, 0.05f);

  lowerBox->setEnabled(false);
  lowerBody->setKinematic(true);
  s.steps(60);
  EXPECT_NEAR(upper->position().y, 0.5f, 0.05f) << "the upper crate lies on the floor";
}

}  // namespace
