// Widget values that must stay in range whoever sets them: code or scene data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/image.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/slider.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

class WidgetValues : public ::testing::Test {
 protected:
  WidgetValues() { engine::registerUi(registry); }
  engine::Registry registry;
  TestWorld world{registry};
};

TEST_F(WidgetValues, FillAmountIsClampedToZeroToOneAsA32BitFloat) {
  auto* image = world.scene->createEntity("SearchBar")->add<engine::Image>();
  struct Case {
    float set;
    float stored;
  };
  // Compared exactly, without tolerance, so 0.9999993 must not be rounded up to 1. Comparisons
  // with NaN are false, so a clamp made of comparisons alone, such as std::clamp, would let it
  // through; here it must become 0.
  const Case cases[] = {
      {-0.5f, 0.0f},
      {0.0f, 0.0f},
      {0.9999993f, 0.9999993f},  // stays below 1: a bar one step short is not full
      {1.0000006f, 1.0f},
      {2.0f, 1.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
  };
  for (const auto& c : cases) {
    image->setFillAmount(c.set);
    EXPECT_EQ(image->fillAmount(), c.stored) << "set " << c.set;
  }
}

// Both values lie outside their range in the scene text: a fill of 2.5 must load as 1, and a
// slider value of 12 in 0..10 as 10.
TEST_F(WidgetValues, AuthoredValuesPassTheSameClampsAsCode) {
  world.loadText(R"({"scene": [{"name": "Bar", "components": [{"type": "Image", "fillAmount": 2.5},
                                 {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 12}]}]})");
  engine::Entity* bar = world.scene->findPath("Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->get<engine::Image>()->fillAmount(), 1.0f);
  EXPECT_EQ(bar->get<engine::Slider>()->value(), 10.0f);
}

TEST_F(WidgetValues, SliderValueStaysWithinItsRange) {
  auto* slider = world.scene->createEntity("Progress")->add<engine::Slider>();
  struct Case {
    float lo, hi, set, stored;
  };
  // With the ends given as 5 and 2, setting 6 must store 5, the larger end. NaN must end at the
  // low end, 0.
  const Case cases[] = {
      {0.0f, 1.0f, 0.4f, 0.4f},  {0.0f, 1.0f, 1.5f, 1.0f},  {0.0f, 1.0f, -2.0f, 0.0f},
      {2.0f, 5.0f, 1.0f, 2.0f},  {5.0f, 2.0f, 6.0f, 5.0f},  // ends in either order
      {0.0f, 1.0f, std::nanf(""), 0.0f},
  };
  for (const auto& c : cases) {
    // The slider is reused, so the range is set before the value; otherwise the value would be
    // clamped to the previous case's range.
    slider->setRange(c.lo, c.hi);
    slider->setValue(c.set);
    EXPECT_EQ(slider->value(), c.stored) << c.lo << ".." << c.hi << " set " << c.set;
  }
  // The last case left the range at 0..1, so 0.8 is stored unchanged and only the narrower range
  // below can bring it to 0.5, with no further setValue.
  slider->setValue(0.8f);
  slider->setRange(0.0f, 0.5f);  // a narrower range pulls the value in
  EXPECT_EQ(slider->value(), 0.5f);
}

}  // namespace
