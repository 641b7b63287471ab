// Where widgets land on the canvas, in which order, with which opacity, and which one a
// pointer lands on.
#include <gtest/gtest.h>

#include "app/window/ui_layout.h"
#include "engine/ui/register_ui.h"
#include "support/test_world.h"

namespace {

using engine::Vec2;

// "Canvas" fades everything to half; "Panel" holds an "Icon" drawn twice its size; "Hidden" is
// switched off, "Gone" sits in a group faded out; "Caption" is text only; "Over" is a group
// whose alpha has run past 1.
const char* const kScene = R"({"scene": [
  {"name": "Canvas", "components": [{"type": "UiGroup", "alpha": 0.5}], "children": [
    {"name": "Panel", "position": [100, 50, 0],
     "components": [{"type": "RectTransform", "size": [200, 100]}, {"type": "Image"}], "children": [
      {"name": "Icon", "position": [10, 0, 0], "scale": [2, 2, 1],
       "components": [{"type": "RectTransform", "size": [20, 20]}, {"type": "Image"}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Faded", "components": [{"type": "UiGroup", "alpha": 0}], "children": [
      {"name": "Gone", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]},
    {"name": "Caption", "position": [0, -300, 0],
     "components": [{"type": "RectTransform", "size": [400, 80]}, {"type": "Text", "text": "Hi"}]}]},
  {"name": "Over", "components": [{"type": "UiGroup", "alpha": 1.05}, {"type": "RectTransform"}, {"type": "Image"}]}]})";

class UiLayout : public ::testing::Test {
 protected:
  UiLayout() { engine::registerUi(registry); }
  void SetUp() override { world.loadText(kScene); }

  engine::Registry registry;
  testing_support::TestWorld world{registry};
};

TEST_F(UiLayout, WidgetsInDrawOrderCentredOnTheirEntities) {
  const auto widgets = app::layoutWidgets(*world.scene);
  ASSERT_EQ(widgets.size(), 4u);
  const char* names[] = {"Panel", "Icon", "Caption", "Over"};
  for (std::size_t i = 0; i < widgets.size(); ++i) EXPECT_EQ(widgets[i].entity->name(), names[i]);

  EXPECT_EQ(widgets[0].rect.min, Vec2(0, 0));
  EXPECT_EQ(widgets[0].rect.max, Vec2(200, 100));
  EXPECT_EQ(widgets[1].rect.centre(), Vec2(110, 50));  // relative to its parent
  EXPECT_EQ(widgets[1].rect.size(), Vec2(40, 40));     // scaled with its entity
  EXPECT_FLOAT_EQ(widgets[0].alpha, 0.5f);
  EXPECT_FLOAT_EQ(widgets[1].alpha, 0.5f);
  EXPECT_FLOAT_EQ(widgets[3].alpha, 1.0f);  // clamped when drawn
  EXPECT_TRUE(widgets[0].takesPointer);
  EXPECT_FALSE(widgets[2].takesPointer);  // text lets a finger through
}

TEST_F(UiLayout, APointerLandsOnTheTopmostWidgetThatTakesIt) {
  // "Over" is 100 x 100 at the centre of the canvas; it covers the panel's lower left corner.
  const auto widgets = app::layoutWidgets(*world.scene);
  const struct {
    Vec2 at;
    const char* widget;  // null: nothing
  } cases[] = {
      {{110, 50}, "Icon"},  {{180, 90}, "Panel"},  {{20, 20}, "Over"},
      {{0, -300}, nullptr},  // only the caption is there
      {{-300, 500}, nullptr},
  };
  for (const auto& c : cases) {
    const app::Widget* w = app::widgetAt(widgets, c.at);
    EXPECT_EQ(w ? w->entity->name() : std::string("nothing"), c.widget ? c.widget : "nothing") << c.at.x << "," << c.at.y;
  }
}

TEST_F(UiLayout, SwitchingAScreenOffRemovesItsWidgets) {
  world.scene->findPath("Canvas")->setActive(false);
  const auto widgets = app::layoutWidgets(*world.scene);
  ASSERT_EQ(widgets.size(), 1u);
  EXPECT_EQ(widgets[0].entity->name(), "Over");
}

}  // namespace
