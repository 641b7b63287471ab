// The primitives the 3D pass draws, and the camera's view of the world.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/scene_geometry.h"
#include "engine/scene/scene.h"
#include "support/test_world.h"

namespace {

using app::Primitive;

// Checks the meshes and matrices behind the 3D pass as plain data, without drawing. The primitive
// tests build every shape at every detail and read its vertices as six floats, position then
// normal, and its indices in threes. The camera tests pose an entity in a small test world, make a
// view-projection matrix from it, and check where points land and which parts the view volume
// keeps. In this first test an unknown or empty mesh name must give a box.
TEST(Primitives, MeshNamesPickTheirShapeAndUnknownOnesDrawAsBoxes) {
  const std::pair<const char*, Primitive> cases[] = {
      {"box", Primitive::Box},   {"sphere", Primitive::Sphere}, {"cylinder", Primitive::Cylinder},
      {"quad", Primitive::Quad}, {"shadow", Primitive::Blob},   {"car", Primitive::Box},
      {"", Primitive::Box},
  };
  for (const auto& [name, primitive] : cases) EXPECT_EQ(app::primitiveFor(name), primitive) << name;
}

// The mesh tests loop over this list, so a new primitive is covered only once it is added here.
constexpr Primitive kPrimitives[] = {Primitive::Box, Primitive::Sphere, Primitive::Cylinder, Primitive::Quad,
                                     Primitive::Blob};
constexpr app::Detail kDetails[] = {app::Detail::Fine, app::Detail::Medium, app::Detail::Coarse};
const char* nameOf(app::Detail d) {
  return d == app::Detail::Fine ? "fine" : d == app::Detail::Medium ? "medium" : "coarse";
}

TEST(Primitives, EachFillsTheUnitCubeWithUnitNormalsAndValidTriangles) {
  for (app::Detail d : kDetails) {
    SCOPED_TRACE(nameOf(d));
    for (Primitive p : kPrimitives) {
      const app::MeshData mesh = app::makePrimitive(p, d);
      ASSERT_EQ(mesh.vertices.size() % 6, 0u);
      ASSERT_EQ(mesh.indices.size() % 3, 0u);
      const std::size_t count = mesh.vertices.size() / 6;
      // Both bounds start far outside the unit cube on the wrong side, so the first vertex
      // replaces them.
      engine::Vec3 lo(1e9f), hi(-1e9f);
      for (std::size_t v = 0; v < count; ++v) {
        const float* f = &mesh.vertices[v * 6];
        lo = glm::min(lo, engine::Vec3(f[0], f[1], f[2]));
        hi = glm::max(hi, engine::Vec3(f[0], f[1], f[2]));
        EXPECT_NEAR(glm::length(engine::Vec3(f[3], f[4], f[5])), 1.0f, 1e-5f) << static_cast<int>(p);
      }
      // The quad is flat in z and the blob flat in y, so on that axis their upper bound is 0 where
      // the other shapes reach 0.5.
      const float depth = p == Primitive::Quad ? 0.0f : 0.5f;
      const float height = p == Primitive::Blob ? 0.0f : 0.5f;
      EXPECT_NEAR(lo.x, -0.5f, 1e-5f);
      EXPECT_NEAR(hi.y, height, 1e-5f);
      EXPECT_NEAR(hi.z, depth, 1e-5f) << static_cast<int>(p);
      // An index equal to count or above would make a draw read past the vertex data.
      for (std::uint16_t i : mesh.indices) ASSERT_LT(i, count);
    }
  }
}

// Back faces are culled, so a triangle wound the wrong way is a hole in the model: every one
// must turn counter-clockwise about the outward normal of its corners.
TEST(Primitives, EveryTriangleWindsCounterClockwiseSeenFromOutside) {
  for (app::Detail d : kDetails) {
    SCOPED_TRACE(nameOf(d));
    for (Primitive p : kPrimitives) {
      const app::MeshData mesh = app::makePrimitive(p, d);
      const auto position = [&](std::uint16_t i) { return glm::make_vec3(&mesh.vertices[i * 6u]); };
      const auto normal = [&](std::uint16_t i) { return glm::make_vec3(&mesh.vertices[i * 6u + 3]); };
      for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const std::uint16_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // The cross product points to the side from which a, b, c turn counter-clockwise: edges
        // along +X and +Y give +Z.
        const engine::Vec3 face = glm::cross(position(b) - position(a), position(c) - position(a));
        // A triangle without area has no facing, and its near-zero product could fail the strict
        // comparison below.
        if (glm::length(face) < 1e-6f) continue;  // the sphere's poles fold to a point
        // Corners of a curved surface each have their own normal, so their sum serves as the
        // outward direction of the whole triangle.
        EXPECT_GT(glm::dot(face, normal(a) + normal(b) + normal(c)), 0.0f)
            << "primitive " << static_cast<int>(p) << ", triangle " << t / 3;
      }
    }
  }
}

TEST(Primitives, RoundOnesHaveFewerTrianglesAtEachLowerDetailAndFlatOnesStayTheSame) {
  for (Primitive p : kPrimitives) {
    // Index counts stand for triangle counts here: both grow in step, three indices to a triangle.
    const std::size_t fine = app::makePrimitive(p, app::Detail::Fine).indices.size();
    const std::size_t medium = app::makePrimitive(p, app::Detail::Medium).indices.size();
    const std::size_t coarse = app::makePrimitive(p, app::Detail::Coarse).indices.size();
    if (p == Primitive::Sphere || p == Primitive::Cylinder) {
      EXPECT_LT(coarse, medium) << static_cast<int>(p);
      EXPECT_LT(medium, fine) << static_cast<int>(p);
      // Coarse must save a good deal, not just a few triangles: at most a third of the fine count.
      EXPECT_LE(coarse * 3, fine) << static_cast<int>(p);
    } else {
      EXPECT_EQ(medium, fine) << static_cast<int>(p);
      EXPECT_EQ(coarse, fine) << static_cast<int>(p);
    }
  }
}

// A part is cut coarsely while its largest half-side spans fewer than 12 pixels, with medium
// detail while fewer than 30.
TEST(Primitives, DetailFollowsThePartsRadiusOnScreen) {
  struct Case {
    engine::Vec3 scale;
    float distance;
    app::Detail expected;
  };
  // 1000 pixels per unit at unit distance: a unit part 10 away is 50 pixels in radius.
  const Case cases[] = {
      {{1, 1, 1}, 10.0f, app::Detail::Fine},     {{1, 1, 1}, 17.0f, app::Detail::Medium},
      {{1, 1, 1}, 40.0f, app::Detail::Medium},   {{1, 1, 1}, 42.0f, app::Detail::Coarse},
      {{1, 1, 1}, 500.0f, app::Detail::Coarse},  {{0.1f, 0.1f, 0.1f}, 5.0f, app::Detail::Coarse},
      {{0.2f, 4, 0.2f}, 40.0f, app::Detail::Fine},     // long and thin: its length counts
      {{0.2f, 4, 0.2f}, 150.0f, app::Detail::Medium},
  };
  // The radius in pixels is half the largest scale times 1000 over the distance. A unit part gives
  // 29.4 at 17 (medium), 12.5 at 40 (medium) and 11.9 at 42 (coarse). The part 4 long gives 50 at
  // 40 (fine) and 13.3 at 150 (medium).
  for (const Case& c : cases) {
    // The offset must not change the answer: size comes from the scale alone, and the distance is
    // passed separately.
    const engine::Mat4 model = glm::scale(glm::translate(engine::Mat4(1.0f), engine::Vec3(3, 1, 7)), c.scale);
    EXPECT_EQ(app::detailFor(model, c.distance, 1000.0f), c.expected) << c.scale.y << " at " << c.distance;
  }
}

// Where a world point lands on screen, in normalised device coordinates.
engine::Vec3 onScreen(const engine::Entity& camera, engine::Vec3 world) {
  const engine::Vec4 clip = app::viewProjection(camera, 60.0f, 9.0f / 16.0f) * engine::Vec4(world, 1.0f);
  // The division by w applies the perspective. It suits points in front of the camera, where w is
  // positive; behind it the signs would flip.
  return engine::Vec3(clip) / clip.w;
}

TEST(CameraView, LooksAlongItsForwardWithItsRightOnTheRightAndItsUpOnTop) {
  engine::Registry registry;
  testing_support::TestWorld world(registry);
  engine::Entity& camera = *world.scene->createEntity("Camera");
  const struct {
    engine::Vec3 position, euler;
  } poses[] = {
      {{0, 0, -10}, {0, 0, 0}},    // looking along +Z
      {{-10, 0, 0}, {0, 90, 0}},   // turned to look along +X
      {{0, 10, 0}, {90, 0, 0}},    // looking straight down
  };
  for (const auto& pose : poses) {
    camera.setPosition(pose.position);
    camera.setLocalEuler(pose.euler);
    // The probe point is set relative to the camera, so the same expectations hold for every pose.
    const engine::Vec3 ahead = camera.position() + camera.forward() * 10.0f;
    const engine::Vec3 centre = onScreen(camera, ahead);
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    EXPECT_GT(centre.z, -1.0f);  // between the near and far planes
    EXPECT_LT(centre.z, 1.0f);
    // Ten units ahead, half the view is about 5.8 high and 3.2 wide, so one unit sideways lands
    // near 0.31 and one unit up near 0.17, both clear of the 0.1 limit.
    EXPECT_GT(onScreen(camera, ahead + camera.right()).x, 0.1f);
    EXPECT_GT(onScreen(camera, ahead + camera.up()).y, 0.1f);
    EXPECT_GT(onScreen(camera, ahead + camera.forward()).z, centre.z);  // further is deeper
  }
}

}  // namespace

namespace {

// Only what lies wholly outside the view is left out; anything that reaches into it stays.
TEST(CameraView, LeavesOutOnlyWhatLiesWhollyOutsideTheView) {
  engine::Registry registry;
  testing_support::TestWorld world(registry);
  engine::Entity& camera = *world.scene->createEntity("Camera");
  // Left unrotated, the camera looks along +Z, so a part at z = 10 is 20 units ahead.
  camera.setPosition({0, 2, -10});
  const app::ViewVolume volume(app::viewProjection(camera, 60.0f, 9.0f / 16.0f));
  // Scales first and then moves, giving a part of side `size` centred on `at`.
  const auto placed = [](engine::Vec3 at, float size) {
    return glm::scale(glm::translate(engine::Mat4(1.0f), at), engine::Vec3(size));
  };
  const struct {
    engine::Vec3 at;
    float size;
    bool mayShow;
    const char* what;
  } cases[] = {
      {{0, 2, 10}, 1.0f, true, "straight ahead"},
      {{0, 2, -20}, 1.0f, false, "behind the camera"},
      {{0, 2, -12}, 6.0f, true, "behind, but big enough to reach past the camera"},
      {{40, 2, 0}, 1.0f, false, "far off to the right"},
      {{6.8f, 2, 10}, 1.0f, true, "its middle just past the right edge, its side still in view"},
      {{0, 2, 3000}, 1.0f, false, "past the far plane"},
      {{0, -0.5f, 30}, 100.0f, true, "the ground under everything"},
  };
  // For the right-edge case, half the view 20 units ahead is about 11.5 high and 9/16 of that,
  // 6.5, wide: the middle at 6.8 is outside but the side at 6.3 is inside. The big part behind is
  // centred at z = -12 and reaches -9, past the camera at -10.
  for (const auto& c : cases) EXPECT_EQ(volume.mayShow(placed(c.at, c.size)), c.mayShow) << c.what;
}

}  // namespace
