// The screens around a race in the real window, off screen, judged by their pixels: the garage's
// list stops at both ends and its Back button stands clear of the banner, the quit dialog and
// the settings screen hide the menu under them, and the keyboard's A brings up the pause
// screen with its Resume.
#include <gtest/gtest.h>

#include <functional>

#include "app/window/ad_overlay.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "state/game_state.h"
#include "support/offscreen_window.h"
#include "support/screen_pixels.h"

namespace {

using engine::Vec2;
using testing_support::paintedPixels;
using testing_support::pixel;
using testing_support::showsPaint;

const engine::Color kCard{0.15f, 0.2f, 0.35f, 1.0f};
const engine::Color kGreen{0.2f, 0.7f, 0.3f, 1.0f};
const engine::Color kGrey{0.35f, 0.38f, 0.45f, 1.0f};

class AroundTheRace : public testing_support::OffscreenWindow {
 protected:
  void SetUp() override {
    OffscreenWindow::SetUp();
    game::GameState::resetGameState();  // a fresh process: the start menu first
  }
  void click(const char* path) {
    ASSERT_TRUE(engine::clickByPath(scene(), path)) << path;
    steps(2);
  }
  app::CanvasRect rectOf(const char* path) { return testing_support::rectOf(scene(), at(path)); }
  // The largest difference of any colour channel between two pixels of a canvas rectangle:
  // 0 when it shows one flat colour.
  int spread(const app::WindowFrame& f, const app::CanvasRect& r) {
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (float y = r.min.y; y < r.max.y; y += 2.0f)
      for (float x = r.min.x; x < r.max.x; x += 2.0f) {
        const testing_support::Rgb p = pixel(f, {x, y});
        const int c[3] = {p.r, p.g, p.b};
        for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], c[i]), hi[i] = std::max(hi[i], c[i]);
      }
    return std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
  }
};

TEST_F(AroundTheRace, TheGarageListStopsAtBothEndsAndBackStandsClearOfTheBanner) {
  ASSERT_NO_FATAL_FAILURE(open({}, 3));
  if (IsSkipped()) return;
  steps(3);
  click("UI/Menu/Garage");
  steps(3);
  const app::CanvasRect list = rectOf("UI/Shop/List");
  // A strip along each side of the list: a card must fill it, whichever way the arrows went.
  const app::CanvasRect leftStrip{{list.min.x + 20, list.min.y + 40}, {list.min.x + 80, list.max.y - 40}};
  const app::CanvasRect rightStrip{{list.max.x - 80, list.min.y + 40}, {list.max.x - 20, list.max.y - 40}};
  const int stripArea = 60 * static_cast<int>(list.max.y - list.min.y - 80);
  for (const char* arrow : {"UI/Shop/Right", "UI/Shop/Left"}) {
    SCOPED_TRACE(arrow);
    for (int k = 0; k < 8; ++k) click(arrow);  // far more presses than there are cards
    const app::WindowFrame f = frontEnd->readFrame();
    const app::CanvasRect& end = arrow[9] == 'R' ? rightStrip : leftStrip;
    EXPECT_GT(paintedPixels(f, end, kCard), stripArea / 2) << "the list ran past its last card";
  }

  // Back's lower edge shows Back, not the banner drawn over it.
  const app::CanvasRect back = rectOf("UI/Shop/Back");
  EXPECT_GT(back.min.y, app::bannerRect(engine::BannerPosition::BottomCenter).max.y);
  const app::WindowFrame f = frontEnd->readFrame();
  EXPECT_TRUE(showsPaint(pixel(f, {back.centre().x - 100, back.min.y + 4}), kGrey));
}

TEST_F(AroundTheRace, TheQuitDialogAndTheSettingsHideTheMenuUnderThem) {
  ASSERT_NO_FATAL_FAILURE(open({}, 3));
  if (IsSkipped()) return;
  steps(3);
  // Under the quit dialog: the stretch of the Solo button between the question and the answers.
  const app::CanvasRect solo = rectOf("UI/Menu/Solo");
  constexpr std::int32_t kEscape = 27;  // the back key
  frontEnd->postKey(kEscape, true);
  steps(1);
  frontEnd->postKey(kEscape, false);
  steps(2);
  ASSERT_TRUE(shown("UI/Menu/QuitConfirm"));
  const app::CanvasRect yes = rectOf("UI/Menu/QuitConfirm/Yes");
  const app::CanvasRect question = rectOf("UI/Menu/QuitConfirm/Question");
  const app::CanvasRect underQuit{{solo.min.x + 4, yes.max.y + 4}, {solo.max.x - 4, question.min.y - 4}};
  ASSERT_LT(underQuit.min.y, underQuit.max.y);
  EXPECT_LE(spread(frontEnd->readFrame(), underQuit), 2) << "the menu shows through the quit dialog";
  click("UI/Menu/QuitConfirm/No");

  // Under the settings: the Garage button, between the last toggle and Back.
  const app::CanvasRect garage = rectOf("UI/Menu/Garage");
  click("UI/Menu/Settings");
  ASSERT_TRUE(shown("UI/Settings"));
  const app::CanvasRect above = rectOf("UI/Settings/Ghosts"), below = rectOf("UI/Settings/Back");
  const app::CanvasRect underSettings{{garage.min.x - 20, below.max.y + 4}, {garage.max.x + 20, above.min.y - 4}};
  ASSERT_LT(underSettings.min.y, underSettings.max.y);
  EXPECT_LE(spread(frontEnd->readFrame(), underSettings), 2) << "the menu shows through the settings";
}

TEST_F(AroundTheRace, TheKeyboardsAPausesWithThePauseScreenAndOnlyResumeGoesOn) {
  ASSERT_NO_FATAL_FAILURE(open({}, 3));
  if (IsSkipped()) return;
  steps(3);
  click("UI/Menu/Solo");
  ASSERT_NO_FATAL_FAILURE(runUntil([&] { return shown("UI/HUD/Hold"); }, 15.0, "the race"));
  ASSERT_TRUE(engine::pressByPath(scene(), "UI/HUD/Hold"));
  steps(20);
  constexpr std::int32_t kA = 'a';
  // A is read at a physics step, and drawn frames can be shorter than a step: hold it until one
  // has come, as a player's press always outlasts a few.
  frontEnd->postKey(kA, true);
  ASSERT_NO_FATAL_FAILURE(runUntil([&] { return scene().time().timeScale == 0.0f; }, 1.0, "A to pause the race"));
  frontEnd->postKey(kA, false);
  steps(2);
  ASSERT_EQ(scene().time().timeScale, 0.0f) << "letting go of A keeps the race paused";
  ASSERT_TRUE(shown("UI/Pause"));
  const app::WindowFrame paused = frontEnd->readFrame();
  const app::CanvasRect resume = rectOf("UI/Pause/Resume");
  EXPECT_GT(paintedPixels(paused, resume, kGreen), static_cast<int>(resume.size().x * resume.size().y / 2))
      << "no Resume button on screen";

  // Pressing A again does not resume: only Resume does.
  frontEnd->postKey(kA, true);
  steps(2);
  frontEnd->postKey(kA, false);
  steps(2);
  EXPECT_EQ(scene().time().timeScale, 0.0f);
  const double pausedAt = scene().time().gameTime;
  click("UI/Pause/Resume");
  steps(5);
  EXPECT_EQ(scene().time().timeScale, 1.0f);
  EXPECT_FALSE(shown("UI/Pause"));
  EXPECT_GT(scene().time().gameTime, pausedAt);
}

TEST_F(AroundTheRace, LevelStartsTheChosenRaceAtOnceInTheWindow) {
  ASSERT_NO_FATAL_FAILURE(open({}, 3, [](app::Options& o) {
    o.level = 15;
    o.mode = "versus";
  }));
  if (IsSkipped()) return;
  steps(3);
  EXPECT_FALSE(shown("UI/Menu")) << "no start menu";
  EXPECT_TRUE(shown("Levels/L14"));
  EXPECT_TRUE(shown("UI/Lobby")) << "versus: the lobby finds the opponents";
  ASSERT_NO_FATAL_FAILURE(runUntil([&] { return shown("UI/HUD/Hold"); }, 15.0, "the race"));
  EXPECT_EQ(at("UI/HUD/CurrLevel").get<engine::TextLabel>()->text(), "15");
  EXPECT_TRUE(shown("UI/HUD/Progress/P1")) << "against opponents";
}

}  // namespace
