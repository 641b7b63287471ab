#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/recorder.h"
#include "support/expect_near.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;

using testing_support::expectNear;

TEST(EulerConvention, ZThenXThenY) {
  expectNear(engine::quatFromEuler({0, 0, 90}) * Vec3(1, 0, 0), {0, 1, 0});
  expectNear(engine::quatFromEuler({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
  expectNear(engine::quatFromEuler({90, 0, 0}) * Vec3(0, 0, 1), {0, -1, 0});
  // Order matters: z first, then x, then y.
  engine::Quat q = engine::quatFromEuler({90, 90, 0});
  engine::Quat manual = engine::quatFromEuler({0, 90, 0}) * engine::quatFromEuler({90, 0, 0});
  expectNear(q * Vec3(0, 0, 1), manual * Vec3(0, 0, 1));
}

TEST(EulerConvention, ReadBackLiesIn0To360AndRoundTrips) {
  const Vec3 cases[] = {{0, -1.5f, 0}, {10, 20, 30}, {-45, 200, -90}, {89, 0, 0}, {0, 0, 359.5f}};
  for (Vec3 c : cases) {
    Vec3 e = engine::eulerFromQuat(engine::quatFromEuler(c));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    Vec3 probe(0.3f, -0.2f, 0.9f);
    expectNear(engine::quatFromEuler(e) * probe, engine::quatFromEuler(c) * probe);
  }
  expectNear(engine::eulerFromQuat(engine::quatFromEuler({0, -1.5f, 0})), {0, 358.5f, 0});
}

// Saved poses and the replays' results rest on every turn coming out to the last bit as the
// three turns about the axes, multiplied y * x * z and made unit; angles of no size included,
// whatever their sign, and angles so small that they vanish in radians.
TEST(EulerConvention, BitForBitTheThreeAxisTurnsMultiplied) {
  const auto turn = [](float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); };
  const float angles[] = {0.0f, -0.0f, 1e-44f, -1e-44f, 1e-20f, 0.5f, -27.98f, 45.0f, 90.0f, -90.0f, 180.0f, 359.5f, 360.0f};
  for (float x : angles)
    for (float y : angles)
      for (float z : angles) {
        const engine::Quat expected =
            engine::unitQuat(turn(y, Vec3(0, 1, 0)) * turn(x, Vec3(1, 0, 0)) * turn(z, Vec3(0, 0, 1)));
        const engine::Quat q = engine::quatFromEuler({x, y, z});
        EXPECT_TRUE(engine::sameBits(q, expected)) << x << " " << y << " " << z;
      }
  // Turns about one axis alone, the game's usual ones, over a sweep of angles and sizes.
  std::vector<float> sweep;
  for (float a = -720.0f; a <= 720.0f; a += 0.37f) sweep.push_back(a);
  for (float m = 1e-30f; m < 1e30f; m *= 1.05f) {
    sweep.push_back(m);
    sweep.push_back(-m);
  }
  int mismatches = 0;
  for (float a : sweep) {
    const engine::Quat x = engine::unitQuat(turn(0, Vec3(0, 1, 0)) * turn(a, Vec3(1, 0, 0)) * turn(0, Vec3(0, 0, 1)));
    const engine::Quat y = engine::unitQuat(turn(a, Vec3(0, 1, 0)) * turn(0, Vec3(1, 0, 0)) * turn(0, Vec3(0, 0, 1)));
    const engine::Quat z = engine::unitQuat(turn(0, Vec3(0, 1, 0)) * turn(0, Vec3(1, 0, 0)) * turn(a, Vec3(0, 0, 1)));
    mismatches += !engine::sameBits(engine::quatFromEuler({a, 0, 0}), x);
    mismatches += !engine::sameBits(engine::quatFromEuler({0, a, 0}), y);
    mismatches += !engine::sameBits(engine::quatFromEuler({0, 0, a}), z);
  }
  EXPECT_EQ(mismatches, 0);
}

class Transforms : public ::testing::Test {
 protected:
  Transforms() : world(registry) {}
  engine::Registry registry;
  testing_support::TestWorld world;
};

TEST_F(Transforms, ReparentKeepsOrDropsTheWorldPose) {
  engine::Scene& s = *world.scene;
  engine::Entity* a = s.createEntity("A");
  a->setLocalPosition({10, 0, 0});
  a->setLocalEuler({0, 90, 0});
  a->setLocalScale({2, 2, 2});
  engine::Entity* b = s.createEntity("B");
  b->setLocalPosition({1, 2, 3});

  b->setParent(a, true);
  expectNear(b->position(), {1, 2, 3});
  expectNear(b->lossyScale(), {1, 1, 1});
  EXPECT_EQ(b->parent(), a);

  engine::Entity* c = s.createEntity("C");
  c->setLocalPosition({1, 0, 0});
  c->setParent(a, false);
  expectNear(c->localPosition(), {1, 0, 0});
  // The local pose is kept: turned by the parent's yaw and scaled by it.
  expectNear(c->position(), {10, 0, -2});
}

// A follower places its entity in world space every frame; the parent's inverse pose is kept
// between placements and must be worked out again once the parent or one above it moves.
TEST_F(Transforms, PlacingInWorldSpaceFollowsAParentThatMovedMeanwhile) {
  engine::Scene& s = *world.scene;
  engine::Entity* top = s.createEntity("Top");
  engine::Entity* parent = s.createEntity("Parent", top);
  engine::Entity* e = s.createEntity("E", parent);
  parent->setLocalPosition({10, 0, 0});
  const std::pair<const char*, std::function<void()>> moves[] = {
      {"nothing", [] {}},
      {"parent moved", [&] { parent->setLocalPosition({20, 0, 5}); }},
      {"parent turned", [&] { parent->setLocalEuler({0, 90, 0}); }},
      {"grandparent scaled", [&] { top->setLocalScale({2, 2, 2}); }},
  };
  for (const auto& [what, move] : moves) {
    SCOPED_TRACE(what);
    move();
    e->setPosition({1, 2, 3});
    expectNear(e->position(), {1, 2, 3});
  }
}

// Placing an entity in world space on the spot it already has (under a parent that is turned,
// scaled and moved, so the world pose goes through the parent's inverse), or turning it by no
// angle, is no move; any other spot or turn is one.
TEST_F(Transforms, PlacingOrTurningItOntoThePoseItHasIsNoMove) {
  engine::Scene& s = *world.scene;
  engine::Entity* parent = s.createEntity("Parent");
  parent->setLocalPosition({1, 2, 3});
  parent->setLocalEuler({10, 20, 30});
  parent->setLocalScale({2, 0.5f, 3});
  engine::Entity* e = s.createEntity("E", parent);
  const Vec3 spot(4, 5, 6);
  const engine::Quat turn = engine::quatFromEuler({0, 45, 0});
  e->setPosition(spot);
  e->setRotation(turn);
  std::uint64_t stamp = engine::Entity::transformClock();
  e->setPosition(spot);
  e->setRotation(turn);
  EXPECT_FALSE(e->movedSince(stamp));
  e->setPosition(spot + Vec3(0, 0, 1));
  EXPECT_TRUE(e->movedSince(stamp)) << "another spot";
  stamp = engine::Entity::transformClock();
  e->setRotation(engine::quatFromEuler({0, 46, 0}));
  EXPECT_TRUE(e->movedSince(stamp)) << "another turn";
  // A wheel that has stopped turns by no angle at every step.
  e->setLocalEuler({10, 20, 30});
  stamp = engine::Entity::transformClock();
  e->rotateLocal({0, 0, 0});
  EXPECT_FALSE(e->movedSince(stamp)) << "turned by no angle";
  e->rotateLocal({5, 0, 0});
  EXPECT_TRUE(e->movedSince(stamp)) << "turned";
}

TEST_F(Transforms, RotateAroundMovesThePositionWithTheTurn) {
  engine::Entity* e = world.scene->createEntity("E");
  e->setPosition({2, 0, 0});
  e->rotateAround({1, 0, 0}, {0, 1, 0}, 90);
  expectNear(e->position(), {1, 0, -1});
  expectNear(e->forward(), {1, 0, 0});
}

TEST_F(Transforms, LookAtTurnsForwardToTheTarget) {
  engine::Entity* e = world.scene->createEntity("E");
  e->setPosition({0, 1, 0});
  e->lookAt({5, 1, 0});
  expectNear(e->forward(), {1, 0, 0});
  expectNear(e->up(), {0, 1, 0});
}

TEST_F(Transforms, ReparentUnderOwnChildIsRefused) {
  engine::Entity* a = world.scene->createEntity("A");
  engine::Entity* b = world.scene->createEntity("B", a);
  a->setParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(world.log.lines().size(), 1u);
}

TEST_F(Transforms, ChildIndexOutOfRangeIsNullAndLogged) {
  engine::Entity* a = world.scene->createEntity("A");
  world.scene->createEntity("Only", a);
  EXPECT_NE(a->child(0), nullptr);
  EXPECT_EQ(a->child(1), nullptr);
  EXPECT_TRUE(world.log.contains("Entity \"A\" has no child 1 (it has 1)"));
}

}  // namespace

// Whatever follows a world pose (the physics world) skips entities that have not moved since
// it last looked; every way of moving an entity or one above it must count as a move, and
// setting a local transform to what it already is must not.
TEST_F(Transforms, EveryMoveOfAnEntityOrItsAncestorsIsSeenByMovedSince) {
  engine::Scene& s = *world.scene;
  engine::Entity* top = s.createEntity("Top");
  engine::Entity* middle = s.createEntity("Middle", top);
  engine::Entity* leaf = s.createEntity("Leaf", middle);
  engine::Entity* aside = s.createEntity("Aside");
  const std::pair<const char*, std::function<void()>> moves[] = {
      {"local position", [&] { leaf->setLocalPosition({1, 0, 0}); }},
      {"local rotation", [&] { leaf->setLocalEuler({0, 10, 0}); }},
      {"local scale", [&] { leaf->setLocalScale({2, 2, 2}); }},
      {"world position", [&] { leaf->setPosition({0, 3, 0}); }},
      {"world rotation", [&] { leaf->setRotation(engine::quatFromEuler({5, 0, 0})); }},
      {"turned about itself", [&] { leaf->rotateLocal({0, 0, 15}); }},
      {"turned about a point", [&] { leaf->rotateAround({1, 1, 1}, {0, 1, 0}, 30); }},
      {"parent moved", [&] { middle->setLocalPosition({0, 0, 4}); }},
      {"grandparent turned", [&] { top->setLocalEuler({0, 45, 0}); }},
      {"grandparent scaled", [&] { top->setLocalScale({3, 1, 1}); }},
      {"moved under another parent", [&] { leaf->setParent(aside, false); }},
      {"new parent moved", [&] { aside->setLocalPosition({7, 0, 0}); }},
      {"moved back to a root", [&] { leaf->setParent(nullptr, true); }},
  };
  for (const auto& [what, move] : moves) {
    const std::uint64_t stamp = engine::Entity::transformClock();
    EXPECT_FALSE(leaf->movedSince(stamp)) << what;
    move();
    EXPECT_TRUE(leaf->movedSince(stamp)) << what;
  }
  const std::uint64_t stamp = engine::Entity::transformClock();
  middle->setLocalPosition({9, 9, 9});
  EXPECT_FALSE(leaf->movedSince(stamp)) << "a root no longer under Middle";
  EXPECT_FALSE(top->movedSince(stamp)) << "a child's move is not its parent's";
  leaf->setLocalPosition(leaf->localPosition());
  leaf->setLocalRotation(leaf->localRotation());
  leaf->setLocalScale(leaf->localScale());
  EXPECT_FALSE(leaf->movedSince(stamp)) << "set to what it was";
}
