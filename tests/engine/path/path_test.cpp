// The track curve: its ends, its shape, its facing, and broken paths in content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/path/path.h"
#include "engine/path/register_path.h"
#include "support/expect_near.h"
#include "support/test_world.h"

namespace {

using engine::EndOfPath;
using engine::Quat;
using engine::Vec3;

using testing_support::expectNear;

class Paths : public ::testing::Test {
 protected:
  Paths() : world(registry) { engine::registerPath(registry); }

  engine::Path* makePath(std::vector<Vec3> points, bool closed = false) {
    auto* p = world.scene->createEntity("Track")->add<engine::Path>();
    p->setPoints(std::move(points));
    p->setClosed(closed);
    return p;
  }
  int warnings() const {
    int n = 0;
    for (const auto& l : world.log.lines()) n += l.level == engine::LogLevel::Warning;
    return n;
  }

  engine::Registry registry;
  testing_support::TestWorld world;
};

struct EndCase {
  EndOfPath rule;
  float distance;
  float expectedX;
};

TEST_F(Paths, EndRulesOneUnitPastEitherEndOfAStraightTrack) {
  // Unevenly spaced points on a line: the curve stays on it and distances are arc lengths.
  engine::Path* p = makePath({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}});
  const float L = p->length();
  ASSERT_NEAR(L, 10.0f, 1e-4f);
  const EndCase cases[] = {
      {EndOfPath::Loop, L + 1, 1},    {EndOfPath::Loop, -1, 9},  {EndOfPath::Reverse, L + 1, 9},
      {EndOfPath::Reverse, -1, 1},    {EndOfPath::Stop, L + 1, 10}, {EndOfPath::Stop, -1, 0},
      {EndOfPath::Loop, 2.5f, 2.5f},  {EndOfPath::Loop, 7.5f, 7.5f},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "rule " << static_cast<int>(c.rule) << " distance " << c.distance);
    expectNear(p->pointAt(c.distance / L, c.rule), {c.expectedX, 0, 0});
  }
}

TEST_F(Paths, AnswersInWorldSpaceThroughTheEntityAsItIsNow) {
  engine::Path* p = makePath({{0, 0, 0}, {10, 0, 0}});
  engine::Entity& e = p->entity();
  e.setPosition({0, 2, 5});
  e.setLocalEuler({0, 90, 0});  // local +X turns to world -Z
  expectNear(p->pointAt(0.3f, EndOfPath::Stop), {0, 2, 2});
  expectNear(p->rotationAt(0.3f, EndOfPath::Stop) * Vec3(0, 0, 1), {0, 0, -1});
  e.setPosition({1, 0, 0});
  expectNear(p->pointAt(0.3f, EndOfPath::Stop), {1, 0, -3});
}

// A follower reads point and rotation at once; the answers must be exactly the single ones,
// on a moved, turned and scaled path, under every end rule, and on a path of length 0.
TEST_F(Paths, PlacingAtOnceAnswersExactlyThePointAndTheRotation) {
  for (const std::vector<Vec3>& points : {std::vector<Vec3>{{0, 0, 0}, {5, 1, 5}, {10, 0, 0}}, std::vector<Vec3>{{3, 0, 0}}}) {
    engine::Path* p = makePath(points);
    p->entity().setPosition({1, 2, 5});
    p->entity().setLocalEuler({10, 70, 0});
    p->entity().setLocalScale({2, 1, 1});
    for (EndOfPath rule : {EndOfPath::Loop, EndOfPath::Reverse, EndOfPath::Stop})
      for (float t : {-0.4f, 0.0f, 0.37f, 1.0f, 1.6f}) {
        const engine::Path::Placement place = p->placeAt(t, rule);
        EXPECT_EQ(place.point, p->pointAt(t, rule));
        EXPECT_EQ(place.rotation, p->rotationAt(t, rule));
      }
  }
}

// A follower keeps where on the samples it was last; wherever it is asked next (further on,
// back, past either end, a control point twice in a row), the vertex is the one a search finds.
TEST(SampledPathAt, WhereTheLastAskLayChangesNoVertex) {
  const engine::SampledPath s =
      engine::samplePath({{0, 0, 0}, {0, 0, 0}, {4, 1, 3}, {4, 1, 3}, {9, 0, -2}, {12, 3, 0}}, false, 8);
  ASSERT_GT(s.vertices.size(), 10u);
  const auto same = [](const engine::PathVertex& a, const engine::PathVertex& b) {
    return engine::sameBits(a.position, b.position) && engine::sameBits(a.tangent, b.tangent) &&
           engine::sameBits(a.normal, b.normal) && engine::sameBits(a.distance, b.distance);
  };
  std::vector<float> asks = {0.0f, -1.0f, s.length, s.length + 1.0f, 0.0f, s.vertices[5].distance,
                             s.vertices[5].distance, s.vertices[6].distance, s.length * 0.5f, s.length * 0.25f};
  for (int i = 0; i <= 300; ++i) asks.push_back(s.length * static_cast<float>(i) / 290.0f);  // on, and past the end
  for (int i = 300; i >= 0; i -= 7) asks.push_back(s.length * static_cast<float>(i) / 300.0f);
  std::size_t near = 0;
  for (float d : asks) {
    EXPECT_TRUE(same(s.at(d, &near), s.at(d))) << "distance " << d;
    EXPECT_LT(near + 1, s.vertices.size());
  }
  near = 10'000;  // kept from a longer path
  EXPECT_TRUE(same(s.at(s.length * 0.5f, &near), s.at(s.length * 0.5f)));
}

TEST_F(Paths, CurvePassesThroughEveryControlPointAndBendsBetweenThem) {
  const std::vector<Vec3> points = {{0, 0, 0}, {5, 1, 5}, {10, 0, 0}, {15, -1, 8}};
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    engine::Path* p = makePath(points, closed);
    const auto& vertices = p->sampled().vertices;
    const float L = p->length();
    for (Vec3 control : points) {
      auto hit = std::find_if(vertices.begin(), vertices.end(),
                              [&](const engine::PathVertex& v) { return glm::distance(v.position, control) < 1e-5f; });
      ASSERT_NE(hit, vertices.end()) << "no vertex on " << control.x << "," << control.y << "," << control.z;
      expectNear(p->pointAt(hit->distance / L, EndOfPath::Stop), control);
    }
    // Halfway from the first to the second control point the curve is off the straight chord.
    Vec3 mid = p->sampled().at(glm::distance(points[0], points[1]) * 0.5f).position;
    Vec3 chord = glm::normalize(points[1] - points[0]);
    EXPECT_GT(glm::length(glm::cross(mid - points[0], chord)), 0.05f);
    // A closed track comes back round to its start; an open one ends at its last point.
    expectNear(p->pointAt(1.0f, EndOfPath::Stop), closed ? points.front() : points.back());
  }
}

struct FacingCase {
  Vec3 direction;
  Vec3 expectedUp;
};

TEST_F(Paths, RotationFacesAlongTheTrackWithTheRoadNormalUp) {
  const float s = std::sqrt(0.5f);
  const FacingCase cases[] = {
      {{1, 0, 0}, {0, 1, 0}},
      {{0, 0, -3}, {0, 1, 0}},
      {{2, 2, 0}, {-s, s, 0}},   // uphill: the road's up leans back
      {{0, -1, 1}, {0, s, s}},   // downhill
  };
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction.x << "," << c.direction.y << "," << c.direction.z);
    engine::Path* p = makePath({{0, 0, 0}, c.direction, 2.0f * c.direction});
    for (EndOfPath rule : {EndOfPath::Loop, EndOfPath::Reverse, EndOfPath::Stop}) {
      // 1.6 is on the way back under Reverse: the facing is still the track's own direction.
      for (float t : {0.0f, 0.3f, 1.0f, 1.6f}) {
        Quat q = p->rotationAt(t, rule);
        expectNear(q * Vec3(0, 0, 1), glm::normalize(c.direction));
        expectNear(q * Vec3(0, 1, 0), c.expectedUp);
      }
    }
  }
}

TEST_F(Paths, AVerticalStretchCarriesTheRoadsUpOnWithoutAJump) {
  // A wall climb: along +Z, straight up for a long stretch, then along +Z again.
  engine::Path* p = makePath({{0, 0, 0}, {0, 0, 5}, {0, 5, 5}, {0, 10, 5}, {0, 15, 5}, {0, 20, 5}, {0, 20, 10}});
  const auto& vertices = p->sampled().vertices;
  const engine::PathVertex* beforeClimb = nullptr;
  const engine::PathVertex* firstOnClimb = nullptr;
  for (const engine::PathVertex& v : vertices) {
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(v.normal, v.tangent), 0.0f, 1e-4f);
    const bool onClimb = v.position.y > 6.0f && v.position.y < 14.0f;
    if (!onClimb) {
      if (!firstOnClimb) beforeClimb = &v;
      continue;
    }
    expectNear(v.tangent, {0, 1, 0});
    if (!firstOnClimb) firstOnClimb = &v;
    expectNear(v.normal, firstOnClimb->normal);
  }
  ASSERT_TRUE(beforeClimb && firstOnClimb);
  EXPECT_NEAR(firstOnClimb->normal.y, 0.0f, 1e-4f);
  EXPECT_GT(glm::dot(firstOnClimb->normal, beforeClimb->normal), 0.9f);

  // A track that is vertical throughout still has a well-formed rotation.
  engine::Path* up = makePath({{0, 0, 0}, {0, 4, 0}});
  Quat q = up->rotationAt(0.5f, EndOfPath::Stop);
  expectNear(q * Vec3(0, 0, 1), {0, 1, 0});
  EXPECT_NEAR(glm::dot(q * Vec3(0, 1, 0), Vec3(0, 1, 0)), 0.0f, 1e-4f);
}

TEST_F(Paths, ResamplesWhenThePointsChange) {
  engine::Path* p = makePath({{0, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(p->length(), 10.0f, 1e-4f);
  p->setPoints({{0, 0, 0}, {0, 0, 20}});
  EXPECT_NEAR(p->length(), 20.0f, 1e-4f);
  expectNear(p->pointAt(0.5f, EndOfPath::Stop), {0, 0, 10});
}

struct BrokenCase {
  std::vector<Vec3> points;
  const char* warning;
};

TEST_F(Paths, ABrokenPathWarnsOnceHasNoLengthAndDoesNotCrash) {
  const BrokenCase cases[] = {
      {{}, "Path on \"Track\" has 0 control points; it needs at least 2 and has length 0"},
      {{{3, 0, 0}}, "Path on \"Track\" has 1 control points; it needs at least 2 and has length 0"},
      {{{3, 0, 0}, {3, 0, 0}, {3, 0, 0}}, "Path on \"Track\" has length 0: its control points all lie on one spot"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.warning);
    world.log.clear();
    engine::Path* p = makePath(c.points);
    p->entity().setPosition({0, 0, 7});
    p->entity().setLocalEuler({0, 30, 0});
    for (float t : {0.0f, 0.5f, 2.0f, -1.0f}) {
      EXPECT_EQ(p->length(), 0.0f);
      Vec3 at = p->pointAt(t, EndOfPath::Loop);
      expectNear(at, c.points.empty() ? Vec3(0, 0, 7) : p->entity().position() + p->entity().rotation() * c.points[0]);
      expectNear(p->rotationAt(t, EndOfPath::Reverse) * Vec3(0, 0, 1), p->entity().forward());
    }
    world.run(2);
    EXPECT_EQ(world.log.count(c.warning), 1);
    EXPECT_EQ(warnings(), 1);
  }
}

TEST_F(Paths, OutOfRangeSamplingIsWarnedAboutAndClamped) {
  engine::Path* p = makePath({{0, 0, 0}, {10, 0, 0}});
  p->setSamplesPerSegment(0);
  EXPECT_EQ(p->sampled().vertices.size(), 2u);
  EXPECT_TRUE(world.log.contains("Path on \"Track\" has samplesPerSegment 0; using a value in [1, 256]"));
  p->setSamplesPerSegment(1 << 30);
  EXPECT_EQ(p->sampled().vertices.size(), 257u);
}

}  // namespace
