// A hazard between the race camera and the player's car fades, in the real window: the car's
// red shows through a bar that swings across the line of sight, and the bar comes back solid
// once it has moved on.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/renderer.h"
#include "support/offscreen_window.h"
#include "support/screen_pixels.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScene = fs::path(__FILE__).parent_path() / "car_in_sight_scene.json";

// The car's red, lit or blended with what fades in front of it: red well above the rest.
int reddishPixels(const app::WindowFrame& f) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < f.rgba.size(); i += 4) {
    const int r = f.rgba[i], g = f.rgba[i + 1], b = f.rgba[i + 2];
    n += r > 60 && r > 2 * g && r > 2 * b ? 1 : 0;
  }
  return n;
}

class CarInSight : public testing_support::OffscreenWindow {
 protected:
  float barAlpha() { return scene().findPath("Level/Bar")->get<engine::Renderer>()->sharedMaterial()->getColor("_Color").w; }
  void runAFifthOfASecond() {
    const double until = frontEnd->runSeconds() + 0.2;
    while (frontEnd->runSeconds() < until) ASSERT_TRUE(frontEnd->step());
    steps(2);
  }
};

TEST_F(CarInSight, ABarAcrossTheLineOfSightFadesSoTheCarShowsAndIsSolidAgainOnceItHasMoved) {
  ASSERT_NO_FATAL_FAILURE(open(kScene, 1));
  if (IsSkipped()) return;
  engine::Entity& bar = *scene().findPath("Level/Bar");
  const engine::Vec3 across = bar.localPosition();
  bar.setLocalPosition(across + engine::Vec3(6, 0, 0));  // out of the way first
  ASSERT_NO_FATAL_FAILURE(runAFifthOfASecond());
  const int clear = reddishPixels(frontEnd->readFrame());
  ASSERT_GT(clear, 2000) << "the car is not on screen";
  EXPECT_EQ(barAlpha(), 1.0f);

  bar.setLocalPosition(across);
  ASSERT_NO_FATAL_FAILURE(runAFifthOfASecond());
  EXPECT_LT(barAlpha(), 0.5f);
  EXPECT_GT(reddishPixels(frontEnd->readFrame()), clear * 8 / 10) << "the bar hides the car";

  bar.setLocalPosition(across + engine::Vec3(-6, 0, 0));
  ASSERT_NO_FATAL_FAILURE(runAFifthOfASecond());
  EXPECT_EQ(barAlpha(), 1.0f) << "moved on: solid again";
}

}  // namespace
