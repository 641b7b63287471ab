// The game's own screens in the real window, off screen, as a player goes through them: the
// garage and the lobby show their cars, the results show stars that fill in turn, and while the
// interstitial after "Next race" is up the game under it does not move on by a single frame.
// Real pixels are read back and judged, not the scene's data.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/window/ad_overlay.h"
#include "app/window/canvas.h"
#include "app/window/ui_layout.h"
#include "app/window/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_input.h"
#include "support/offscreen_window.h"
#include "support/screen_pixels.h"

namespace {

using engine::Vec2;

using testing_support::paintedPixels;
using testing_support::pixel;
using testing_support::showsPaint;

// The paint of the car model shown under `stand`: its body's first material.
engine::Color paintOfCarUnder(const engine::Entity& stand) {
  const engine::Entity* car = stand.childCount() > 0 ? stand.child(0) : nullptr;
  const engine::Entity* body = car ? car->findPath("Body") : nullptr;
  const auto* renderer = body ? body->get<engine::Renderer>() : nullptr;
  return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->getColor("_Color") : engine::Color(0.0f);
}

class ScreenTour : public testing_support::OffscreenWindow {
 protected:
  void SetUp() override {
    OffscreenWindow::SetUp();
    open({}, 5);
  }

  app::CanvasRect rectOf(const engine::Entity& e) { return testing_support::rectOf(scene(), e); }
};

TEST_F(ScreenTour, GarageCardsAndEveryLobbySeatShowTheirCar) {
  if (IsSkipped()) return;
  steps(3);
  ASSERT_TRUE(engine::clickByPath(scene(), "UI/Menu/Garage"));
  ASSERT_NO_FATAL_FAILURE(runUntil([&] { return shown("UI/Shop"); }, 5.0, "the garage"));
  steps(3);
  const app::WindowFrame garage = frontEnd->readFrame();
  engine::Entity& list = at("UI/Shop/List/Content");
  int cardsSeen = 0;
  for (std::size_t k = 0; k < list.childCount(); ++k) {
    const engine::Entity& card = *list.child(k);
    const app::CanvasRect rect = rectOf(card);
    if (rect.min.x < -app::kCanvasWidth / 2 || rect.max.x > app::kCanvasWidth / 2) continue;  // scrolled off
    ++cardsSeen;
    const engine::Color paint = paintOfCarUnder(*card.findPath("Stand/Car"));
    EXPECT_GT(paintedPixels(garage, rect, paint), 400) << "card " << k << " shows no car of its colour";
    EXPECT_GT(paintedPixels(garage, rect, {0.15f, 0.2f, 0.35f, 1.0f}), 1000) << "the card itself";
  }
  EXPECT_GE(cardsSeen, 2);

  ASSERT_TRUE(engine::clickByPath(scene(), "UI/Shop/Back"));
  steps(2);
  ASSERT_TRUE(engine::clickByPath(scene(), "UI/Menu/Versus"));
  // The search fills at one step a frame or slower: a slow machine takes longer.
  ASSERT_NO_FATAL_FAILURE(runUntil([&] { return shown("UI/Lobby/Three/P3/Stand/Car"); }, 20.0, "the third seat"));
  steps(2);
  const app::WindowFrame lobby = frontEnd->readFrame();
  for (const char* seat : {"UI/Lobby/Three/P1", "UI/Lobby/Three/P2", "UI/Lobby/Three/P3"}) {
    engine::Entity& stand = *at(seat).findPath("Stand/Car");
    ASSERT_EQ(stand.childCount(), 1u) << seat;
    EXPECT_GT(paintedPixels(lobby, rectOf(at(seat)), paintOfCarUnder(stand)), 400) << seat << " shows no car";
  }
}

TEST_F(ScreenTour, ResultsFillInStarShapesAndTheInterstitialHoldsTheGameFrame) {
  if (IsSkipped()) return;
  steps(3);
  ASSERT_TRUE(engine::clickByPath(scene(), "UI/Menu/Solo"));
  ASSERT_NO_FATAL_FAILURE(runUntil([&] { return shown("UI/HUD/Hold"); }, 15.0, "the race"));
  ASSERT_TRUE(engine::pressByPath(scene(), "UI/HUD/Hold"));
  ASSERT_NO_FATAL_FAILURE(runUntil([&] { return shown("UI/Results/Star1"); }, 60.0, "the results"));

  // The stars come one after another, never two in the same frame.
  std::vector<int> order;
  ASSERT_NO_FATAL_FAILURE(runUntil(
      [&] {
        const int lit = shown("UI/Results/Star1") + shown("UI/Results/Star2") + shown("UI/Results/Star3");
        if (order.empty() || order.back() != lit) order.push_back(lit);
        return lit == 3 && at("UI/Results").get<engine::UiGroup>()->alpha >= 1.0f;
      },
      10.0, "three stars"));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

  const app::WindowFrame results = frontEnd->readFrame();
  const engine::Color gold{1.0f, 0.8f, 0.15f, 1.0f};
  for (const char* star : {"UI/Results/Star1", "UI/Results/Star2", "UI/Results/Star3"}) {
    const app::CanvasRect r = rectOf(at(star));
    const Vec2 c = r.centre(), half = r.size() * 0.5f;
    SCOPED_TRACE(star);
    EXPECT_TRUE(showsPaint(pixel(results, c), gold)) << "the middle";
    EXPECT_TRUE(showsPaint(pixel(results, c + Vec2(0, 0.85f * half.y)), gold)) << "the top point";
    EXPECT_TRUE(showsPaint(pixel(results, c + Vec2(-0.8f * half.x, 0.25f * half.y)), gold)) << "the left point";
    EXPECT_FALSE(showsPaint(pixel(results, c + Vec2(0.4f * half.x, 0.5f * half.y)), gold)) << "between two points";
    EXPECT_FALSE(showsPaint(pixel(results, c + Vec2(0, -0.6f * half.y)), gold)) << "between the lower points";
    EXPECT_FALSE(showsPaint(pixel(results, r.min + Vec2(2, 2)), gold)) << "a corner";
  }

  ASSERT_TRUE(shown("UI/Results/Buttons/NextRace"));
  ASSERT_TRUE(engine::clickByPath(scene(), "UI/Results/Buttons/NextRace"));
  steps(1);
  ASSERT_TRUE(frontEnd->runtime().ads().isShowing()) << "no interstitial after Next race";
  const app::WindowFrame underAd = frontEnd->readFrame(false);
  const double gameTime = scene().time().gameTime;
  steps(20);
  ASSERT_TRUE(frontEnd->runtime().ads().isShowing());
  EXPECT_EQ(scene().time().gameTime, gameTime);
  const app::WindowFrame later = frontEnd->readFrame(false);
  EXPECT_TRUE(later.rgba == underAd.rgba) << "the game moved on under the ad";
  // The player sees the ad's card, not the game.
  const app::WindowFrame seen = frontEnd->readFrame();
  EXPECT_FALSE(seen.rgba == underAd.rgba);

  // Skipped: the game runs again and the next race's lobby moves on.
  frontEnd->postMouseButton(app::adOverlayLayout().skipButton.centre(), true);
  frontEnd->postMouseButton(app::adOverlayLayout().skipButton.centre(), false);
  steps(20);
  EXPECT_FALSE(frontEnd->runtime().ads().isShowing());
  EXPECT_GT(scene().time().gameTime, gameTime);
  EXPECT_FALSE(frontEnd->readFrame(false).rgba == underAd.rgba);
}

}  // namespace
