// Rigid bodies: falling, coming to rest, following their entity, switching kind, and the road
// mesh with good and broken triangle lists.
#include <gtest/gtest.h>

#include "engine/physics/physics_scene.h"

namespace {

using engine::Vec3;
using physics_testing::PhysicsScene;

// One physics step per frame, so after n steps from rest a free fall has dropped g dt^2 n(n+1)/2.
float fallAfter(int steps) {
  const float dt = 0.02f;
  return 9.81f * dt * dt * static_cast<float>(steps * (steps + 1)) / 2.0f;
}

TEST(RoadMesh, ACrateFallsOntoTheScaledRoadComesToRestAndAReloadStartsItAfresh) {
  PhysicsScene s;
  // The quad is 10 x 10 in its own units and 20 x 20 in the world; the crate drops at x = 8.
  s.world.loadText(R"({"scene": [
    {"name": "Road", "scale": [2, 1, 2], "components": [{"type": "MeshCollider",
      "vertices": [[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5]], "triangles": [0, 2, 1, 0, 3, 2]}]},
    {"name": "Crate", "position": [8, 3, 0], "components": [
      {"type": "RigidBody", "isKinematic": false, "mass": 2}, {"type": "BoxCollider", "size": [1, 1, 1]}]}]})");
  s.steps(150);
  engine::Entity* crate = s.scene().findPath("Crate");
  EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(crate->position().x, 8.0f, 0.05f);
  const Vec3 rest = crate->position();
  s.steps(25);
  EXPECT_LT(glm::distance(crate->position(), rest), 1e-3f);

  // A crate left over from the first scene would catch the new one at y = 1.5.
  s.scene().requestReload(0);
  s.steps(1);
  s.steps(150);
  EXPECT_NEAR(s.scene().findPath("Crate")->position().y, 0.5f, 0.05f);
}

// A crate already in the world when the road mesh joins comes to rest on the road where it
// fell, as one that came after it does (its box gets its contact faces when the first mesh
// comes; without them it lands on a corner at a time and wanders).
TEST(RoadMesh, ACrateThatCameFirstComesToRestWhereItFell) {
  PhysicsScene s;
  engine::Entity* crate = s.entity("Crate", Vec3(2.0f, 3.0f, 1.0f));
  s.dynamicBody(*crate);
  s.box(*crate, Vec3(1.0f));
  s.steps(1);
  engine::Entity* road = s.entity("Road", Vec3(0.0f));
  road->add<engine::MeshCollider>()->setMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
  s.steps(150);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(crate->position().x, 2.0f, 0.05f);
  EXPECT_NEAR(crate->position().z, 1.0f, 0.05f);
  const Vec3 rest = crate->position();
  s.steps(25);
  EXPECT_LT(glm::distance(crate->position(), rest), 1e-3f);
}

struct BrokenMesh {
  const char* name;
  std::vector<int> triangles;
  const char* problem;
};

class BrokenRoadMesh : public ::testing::TestWithParam<BrokenMesh> {};

TEST_P(BrokenRoadMesh, IsReportedByEntityAndLeftEmpty) {
  PhysicsScene s;
  engine::Entity* road = s.entity("Road", Vec3(0.0f));
  road->add<engine::MeshCollider>()->setMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, GetParam().triangles);
  engine::Entity* crate = s.entity("Crate", Vec3(0.0f, 1.0f, 0.0f));
  s.dynamicBody(*crate);
  s.box(*crate, Vec3(1.0f));
  s.steps(50);

  EXPECT_EQ(s.world.log.count(std::string("MeshCollider on \"Road\" has ") + GetParam().problem +
                              "; it collides with nothing"),
            1);
  EXPECT_LT(crate->position().y, -1.0f) << "the crate falls through the empty road";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BrokenRoadMesh,
    ::testing::Values(BrokenMesh{"NotThreePerTriangle", {0, 1, 2, 0}, "4 triangle indices (not a multiple of 3)"},
                      BrokenMesh{"IndexPastTheEnd", {0, 1, 4}, "triangle index 4, out of range for 4 vertices"},
                      BrokenMesh{"NegativeIndex", {0, -1, 2}, "triangle index -1, out of range for 4 vertices"}),
    [](const auto& c) { return std::string(c.param.name); });

// The floor is moved under the crate; a crate that only starts falling later (as a car's
// parts do when it is knocked over) finds it there too, however long nothing fell meanwhile.
struct FloorCase {
  const char* name;
  bool hasBody;
  bool crateFallsLater;
};

class MovedFloor : public ::testing::TestWithParam<FloorCase> {};

TEST_P(MovedFloor, FollowsItsEntityAndCatchesTheCrate) {
  PhysicsScene s;
  engine::Entity* floor = s.entity("Floor", Vec3(20.0f, 0.0f, 0.0f));
  if (GetParam().hasBody) floor->add<engine::RigidBody>();
  s.box(*floor, Vec3(4.0f, 1.0f, 4.0f));
  engine::Entity* crate = s.entity("Crate", Vec3(0.0f, 3.0f, 0.0f));
  engine::RigidBody* body = crate->add<engine::RigidBody>();  // kinematic until told otherwise
  if (!GetParam().crateFallsLater) body->setKinematic(false);
  s.box(*crate, Vec3(1.0f));
  s.steps(1);

  floor->setPosition(Vec3(0.0f, -0.5f, 0.0f));  // its top at y = 0, under the crate
  if (GetParam().crateFallsLater) {
    s.steps(10);
    body->setKinematic(false);
  }
  s.steps(150);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MovedFloor,
                         ::testing::Values(FloorCase{"KinematicBody", true, false},
                                           FloorCase{"ColliderWithoutBody", false, false},
                                           FloorCase{"KinematicBodyBeforeTheFall", true, true},
                                           FloorCase{"ColliderWithoutBodyBeforeTheFall", false, true}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(BodySwitches, TakeEffectAtOnce) {
  PhysicsScene s;
  engine::Entity* crate = s.entity("Crate", Vec3(0.0f, 3.0f, 0.0f));
  auto* body = crate->add<engine::RigidBody>();
  s.box(*crate, Vec3(1.0f));
  s.steps(25);
  EXPECT_EQ(crate->position(), Vec3(0.0f, 3.0f, 0.0f)) << "kinematic: gravity does not move it";

  crate->setPosition(Vec3(2.0f, 3.0f, 0.0f));
  body->setKinematic(false);
  s.steps(25);
  EXPECT_NEAR(crate->position().x, 2.0f, 1e-4f) << "falls from where its entity was";
  EXPECT_NEAR(crate->position().y, 3.0f - fallAfter(25), 0.01f);

  body->setKinematic(true);
  const Vec3 stopped = crate->position();
  s.steps(25);
  EXPECT_EQ(crate->position(), stopped) << "stops dead";

  body->setUseGravity(false);
  body->setKinematic(false);
  s.steps(25);
  EXPECT_NEAR(crate->position().y, stopped.y, 1e-4f) << "dynamic without gravity starts at rest and stays";

  body->setUseGravity(true);
  s.steps(25);
  EXPECT_NEAR(crate->position().y, stopped.y - fallAfter(25), 0.01f);
}

// A thrown crate keeps its speed and spin through a rebuild of its body (gravity switched on
// after the throw); a kinematic one follows its entity whatever it is told.
TEST(BodyVelocity, ThrowsAFallingBodyAndLeavesAKinematicOneFollowing) {
  PhysicsScene s;
  engine::Entity* crate = s.entity("Crate", Vec3(0.0f, 10.0f, 0.0f));
  auto* body = crate->add<engine::RigidBody>();
  s.box(*crate, Vec3(0.5f));
  body->setUseGravity(false);
  body->setVelocity(Vec3(3.0f, 0.0f, 0.0f), Vec3(0.0f));
  s.steps(10);
  EXPECT_EQ(crate->position(), Vec3(0.0f, 10.0f, 0.0f)) << "kinematic: stays with its entity";

  body->setKinematic(false);
  body->setVelocity(Vec3(3.0f, 4.0f, 0.0f), Vec3(0.0f, 2.0f, 0.0f));
  body->setUseGravity(true);
  s.steps(10);  // 0.2 s
  EXPECT_NEAR(crate->position().x, 0.6f, 1e-3f);
  EXPECT_NEAR(crate->position().y, 10.0f + 0.8f - fallAfter(10), 0.01f);
  EXPECT_NEAR(glm::angle(crate->rotation()), 0.4f, 1e-3f) << "turned at 2 rad/s about the vertical";
  EXPECT_NEAR(std::abs(glm::axis(crate->rotation()).y), 1.0f, 1e-3f);
}

TEST(BodyWithoutCollider, FallsAsAPointMassThroughEverything) {
  PhysicsScene s;
  engine::Entity* floor = s.entity("Floor", Vec3(0.0f));
  s.box(*floor, Vec3(4.0f, 1.0f, 4.0f));
  engine::Entity* part = s.entity("Part", Vec3(0.0f, 3.0f, 0.0f));
  s.dynamicBody(*part);
  s.steps(50);
  EXPECT_NEAR(part->position().y, 3.0f - fallAfter(50), 0.01f);
}

TEST(DynamicBodies, MoveTheirEntityInWorldSpaceEvenUnderAFallingParent) {
  PhysicsScene s;
  engine::Entity* root = s.entity("Car", Vec3(0.0f, 10.0f, 0.0f));
  engine::Entity* door = s.entity("Door", Vec3(3.0f, 10.0f, 0.0f), root);
  s.dynamicBody(*door);  // the child joins first: the write-back must still go parent first
  s.dynamicBody(*root);
  s.steps(50);
  EXPECT_NEAR(root->position().y, 10.0f - fallAfter(50), 0.01f);
  EXPECT_NEAR(door->position().y, root->position().y, 1e-3f);
  EXPECT_NEAR(door->position().x, 3.0f, 1e-3f);
}

}  // namespace
