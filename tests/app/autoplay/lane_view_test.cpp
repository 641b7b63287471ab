// The lane's steps near a box: the bot asks for them for every box of the level at every frame,
// and the lane answers from runs of steps at a time. Whatever runs it passes over, it must
// name exactly the steps a look at every single step would keep.
#include "app/autoplay/lane_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/entity.h"
#include "engine/path/path.h"
#include "support/game_world.h"

namespace {

using app::LaneView;
using app::OrientedBox;

// The steps whose car box lies within the two radii of `box`, one step at a time.
std::vector<int> everyStepNear(const LaneView& lane, const OrientedBox& box) {
  std::vector<int> near;
  for (int i = 0; i < lane.steps(); ++i)
    if (!(glm::distance(box.middle, lane.carOn(i).middle) > box.radius() + lane.carOn(i).radius())) near.push_back(i);
  return near;
}

// A lane with a bend and a climb, laid `offset` units from the world's origin.
std::string bentLane(float offset) {
  const std::string o = std::to_string(offset);
  return R"({"scene": [{"name": "Level", "position": [)" + o + ", 0, " + o + R"(], "children": [
    {"name": "Lane", "components": [{"type": "Path", "points": [[0, 0, 0], [0, 0, 12], [6, 2, 20], [18, 2, 22], [30, 0, 22]]}]},
    {"name": "Car", "tag": "Player", "components": [{"type": "BoxCollider", "center": [0, 0.5, 1], "size": [1, 1, 2]}]}]}]})";
}

TEST(LaneView, NamesInOrderExactlyTheStepsWhoseCarBoxesAreNearABox) {
  for (const float offset : {0.0f, 4000.0f}) {
    testing_support::GameWorld world;
    world.loadText(bentLane(offset));
    const LaneView lane(*world.scene->findPath("Level/Lane")->get<engine::Path>(), *world.scene->findPath("Level/Car"),
                        0.0f);
    ASSERT_GT(lane.steps(), 100);
    int boxesNearTheLane = 0;
    // Boxes of three sizes over the ground the lane crosses and beyond it, from far off to
    // grazing its edge.
    for (float x = -6.0f; x <= 36.0f; x += 1.7f)
      for (float z = -6.0f; z <= 30.0f; z += 1.3f)
        for (const float half : {0.05f, 0.6f, 3.0f}) {
          OrientedBox box;
          box.middle = engine::Vec3(offset + x, 1.0f, offset + z);
          box.half[0] = half;
          box.half[1] = half * 0.5f;
          box.half[2] = half * 2.0f;
          std::vector<int> named;
          lane.forEachStepNear(box, [&](int step) { named.push_back(step); });
          const std::vector<int> expected = everyStepNear(lane, box);
          ASSERT_EQ(named, expected) << "offset " << offset << ", box at " << x << ", " << z << ", half " << half;
          boxesNearTheLane += !expected.empty();
        }
    EXPECT_GT(boxesNearTheLane, 100) << "the boxes must reach the lane for the check to mean anything";
  }
}

}  // namespace
