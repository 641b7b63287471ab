/*
 * Loads a list 400 wide, runs one frame at a time and checks where the layout has put the
 * children's local x.
 */
#include <gtest/gtest.h>

#include "engine/ui/register_ui.h"
#include "support/test_world.h"

namespace {

TEST(HorizontalLayout, LinesUpActiveChildrenFromTheLeftEdgeAfterTheFrame) {
  engine::Registry registry;
  engine::registerUi(registry);
  testing_support::TestWorld w(registry);
  w.loadText(R"({"scene": [{"name": "List", "position": [0, 40, 0], "components": [
      {"type": "RectTransform", "size": [400, 100]}, {"type": "HorizontalLayout", "spacing": 10}],
    "children": [
      {"name": "A", "position": [0, 7, 0], "components": [{"type": "RectTransform", "size": [100, 50]}]},
      {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "size": [999, 50]}]},
      {"name": "B", "scale": [0.5, 1, 1], "components": [{"type": "RectTransform", "size": [100, 50]}]},
      {"name": "C", "components": [{"type": "RectTransform", "size": [100, 50]}]}]}]})");
  w.run(1);
  auto x = [&](const char* path) { return w.scene->findPath(path)->localPosition().x; };
  // Centres are measured from the list's middle, so its left edge is -200. A spans -200 to -100;
  // after a gap of 10, B is 100 * 0.5 = 50 wide from -90, centre -65; C starts at -30, centre 20.
  EXPECT_FLOAT_EQ(x("List/A"), -150.0f);
  EXPECT_FLOAT_EQ(x("List/B"), -65.0f) << "a scaled child takes its scaled width";
  EXPECT_FLOAT_EQ(x("List/C"), 20.0f);
  EXPECT_FLOAT_EQ(x("List/Hidden"), 0.0f) << "switched-off children keep their place and take none";
  EXPECT_FLOAT_EQ(w.scene->findPath("List/A")->localPosition().y, 7.0f);

  // Once on, Hidden takes its place by child order, straight after A, and half its width of 999
  // gives the 499.5.
  w.scene->findPath("List/Hidden")->setActive(true);
  w.run(1);
  EXPECT_FLOAT_EQ(x("List/Hidden"), -200.0f + 100.0f + 10.0f + 499.5f);
}

}  // namespace
