// The window front end for real: SDL's offscreen video and Mesa's GL driver, a few frames of a
// scene, pixels read back, and a click posted through SDL's event queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/window/window.h"
#include "support/offscreen_window.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

const fs::path kHere = fs::path(__FILE__).parent_path();
const Vec2 kScreenCentre{0, 0};
const Vec2 kOnButton{180, -395};  // the button's plate, clear of its label

bool near(std::array<std::uint8_t, 4> pixel, int r, int g, int b) {
  return std::abs(pixel[0] - r) <= 3 && std::abs(pixel[1] - g) <= 3 && std::abs(pixel[2] - b) <= 3;
}
std::string describe(std::array<std::uint8_t, 4> p) {
  return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

class WindowSmoke : public testing_support::OffscreenWindow {
 protected:
  void open(const fs::path& scene) { OffscreenWindow::open(scene, 1); }
};

TEST_F(WindowSmoke, RunsTheLifecycleSampleUnderAnEmptySky) {
  ASSERT_NO_FATAL_FAILURE(open(fs::path(CRASHWAY_CONTENT_DIR) / "samples/lifecycle.json"));
  if (IsSkipped()) return;
  steps(5);
  EXPECT_TRUE(frontEnd->runtime().log().contains("logger: first frame at 0.017 s"));
  EXPECT_EQ(scene().time().frameCount, 5u);
  const auto sky = frontEnd->pixelAt(kScreenCentre);  // no camera: nothing but the sky
  EXPECT_TRUE(near(sky, 140, 191, 242)) << describe(sky);
}

TEST_F(WindowSmoke, DrawsTheBoxAndTheButtonAndAClickOnTheButtonHidesTheBox) {
  ASSERT_NO_FATAL_FAILURE(open(kHere / "click_scene.json"));
  if (IsSkipped()) return;
  steps(3);
  const auto box = frontEnd->pixelAt(kScreenCentre);
  EXPECT_GT(box[0], 90) << describe(box);  // red, lit or in shade
  EXPECT_LT(box[1], 20) << describe(box);
  EXPECT_LT(box[2], 20) << describe(box);
  const auto button = frontEnd->pixelAt(kOnButton);
  EXPECT_TRUE(near(button, 26, 102, 230)) << describe(button);

  std::string error;
  ASSERT_TRUE(frontEnd->saveScreenshot((dir / "shot.png").string(), error)) << error;
  EXPECT_GT(fs::file_size(dir / "shot.png"), 1000u);

  frontEnd->postMouseButton(kOnButton, true);
  frontEnd->postMouseButton(kOnButton, false);
  steps(1);
  EXPECT_FALSE(scene().findPath("Box")->activeSelf());
  // The camera looks level, so the box leaves the sky's haze at the horizon; higher up the
  // sky deepens to blue.
  const auto after = frontEnd->pixelAt(kScreenCentre);
  EXPECT_TRUE(near(after, 204, 227, 247)) << describe(after);
  const auto high = frontEnd->pixelAt({0, 600});
  EXPECT_LT(high[0], after[0] - 20) << describe(high);
  EXPECT_GT(high[2], high[0] + 60) << describe(high);
}

TEST_F(WindowSmoke, ABrokenSceneIsAContentErrorBeforeAnyWindowOpens) {
  std::ofstream(dir / "bad.json") << R"({"scene": [{"name": "A", "components": [{"type": "Nope"}]}]})";
  app::Options options;
  options.scene = (dir / "bad.json").string();
  options.prefs = (dir / "progress.db").string();
  app::WindowFrontEnd broken(options);
  std::string error;
  bool contentError = false;
  EXPECT_FALSE(broken.open(error, contentError));
  testing_support::keepLoadedLibrariesLoaded();  // the GL driver starts beside the scene's reading
  EXPECT_TRUE(contentError);
  EXPECT_NE(error.find("unknown component type \"Nope\""), std::string::npos) << error;
}

}  // namespace
