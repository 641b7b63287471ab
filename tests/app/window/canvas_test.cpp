// Fitting the portrait canvas into windows and displays, and mapping pointer positions onto it.
#include <gtest/gtest.h>

#include <cmath>

#include "app/window/canvas.h"

namespace {

using app::CanvasView;
using app::PixelSize;
using engine::Vec2;

TEST(WindowSize, FullSizeWhenItFitsOtherwiseScaledDownWithTheAspectKept) {
  struct Case {
    PixelSize display;
    PixelSize window;
  };
  const Case cases[] = {
      {{2560, 1600}, {720, 1280}},  // plenty of room: never scaled up
      {{1920, 1080}, {547, 972}},   // a landscape monitor: 90% of its height
      {{1024, 768}, {389, 691}},
      {{720, 1280}, {648, 1152}},  // a phone-sized area still leaves room for the bars
  };
  for (const auto& c : cases) {
    const PixelSize w = app::windowSizeFor(c.display);
    EXPECT_EQ(w.width, c.window.width) << c.display.width << "x" << c.display.height;
    EXPECT_EQ(w.height, c.window.height) << c.display.width << "x" << c.display.height;
  }
}

TEST(CanvasView, LetterboxesAWideSurfaceAndCentresTheCanvas) {
  const CanvasView view(PixelSize{1000, 800});
  EXPECT_FLOAT_EQ(view.pixelsPerUnit(), 0.625f);
  EXPECT_EQ(view.left(), 275);
  EXPECT_EQ(view.top(), 0);
  EXPECT_EQ(view.width(), 450);
  EXPECT_EQ(view.height(), 800);

  EXPECT_EQ(view.toCanvas({500.0f, 400.0f}), Vec2(0.0f, 0.0f));     // the middle of the window
  EXPECT_EQ(view.toCanvas({275.0f, 0.0f}), Vec2(-360.0f, 640.0f));  // top-left corner of the canvas
  EXPECT_EQ(view.toCanvas({725.0f, 800.0f}), Vec2(360.0f, -640.0f));
  EXPECT_LT(view.toCanvas({100.0f, 400.0f}).x, -360.0f);  // on the bar: outside the canvas
}

TEST(CanvasView, SurfaceAndCanvasPointsMapBothWays) {
  for (PixelSize surface : {PixelSize{389, 691}, PixelSize{1080, 1920}, PixelSize{800, 600}}) {
    const CanvasView view(surface);
    for (Vec2 p : {Vec2(0, 0), Vec2(-360, 640), Vec2(123.5f, -77.25f)}) {
      const Vec2 back = view.toCanvas(view.toSurface(p));
      EXPECT_NEAR(back.x, p.x, 1e-3f);
      EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
  }
}

TEST(CanvasView, AnEmptySurfaceStillMapsToFiniteNumbers) {
  const CanvasView view(PixelSize{0, 0});  // a minimised window
  const Vec2 p = view.toCanvas({0.0f, 0.0f});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(CanvasRect, EdgesAreInsideAndNegativeSizesAreMirrored) {
  const auto r = app::CanvasRect::centred({10.0f, 20.0f}, {100.0f, -50.0f});
  EXPECT_EQ(r.min, Vec2(-40.0f, -5.0f));
  EXPECT_EQ(r.max, Vec2(60.0f, 45.0f));
  EXPECT_TRUE(r.contains({-40.0f, 45.0f}));
  EXPECT_TRUE(r.contains({60.0f, -5.0f}));
  EXPECT_FALSE(r.contains({60.01f, 0.0f}));
  EXPECT_FALSE(r.contains({0.0f, -5.01f}));
}

}  // namespace
