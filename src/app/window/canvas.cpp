/*
 * Converts between the y-up canvas centred on the origin and y-down surface pixels, and picks a
 * window size that fits the display. The CanvasView constructor works out one scale and one
 * offset, and its other methods derive from those two, so toCanvas and toSurface undo each other
 * up to float rounding.
 */
#include "app/window/canvas.h"

#include <algorithm>
#include <cmath>

namespace app {

CanvasRect CanvasRect::centred(engine::Vec2 centre, engine::Vec2 size) {
  // A negative size would swap min and max, and contains would then reject every point.
  const engine::Vec2 half = glm::abs(size) * 0.5f;
  return {centre - half, centre + half};
}

CanvasRect canvasBounds() { return CanvasRect::centred(engine::Vec2(0.0f), {kCanvasWidth, kCanvasHeight}); }

PixelSize windowSizeFor(PixelSize displayArea) {
  constexpr float kUsableShare = 0.9f;
  const float fit = std::min(static_cast<float>(displayArea.width) * kUsableShare / kCanvasWidth,
                             static_cast<float>(displayArea.height) * kUsableShare / kCanvasHeight);
  // A 1920 x 1080 area fits by height: 972 / 1280 = 0.759, giving a 547 x 972 window.
  const float scale = std::clamp(fit, 0.1f, 1.0f);
  return {static_cast<int>(std::lround(kCanvasWidth * scale)), static_cast<int>(std::lround(kCanvasHeight * scale))};
}

// A surface side of zero would make the scale zero, and toCanvas divides by it.
CanvasView::CanvasView(PixelSize surface) : surface_{std::max(surface.width, 1), std::max(surface.height, 1)} {
  const auto w = static_cast<float>(surface_.width);
  const auto h = static_cast<float>(surface_.height);
  scale_ = std::min(w / kCanvasWidth, h / kCanvasHeight);
  offset_ = {(w - kCanvasWidth * scale_) * 0.5f, (h - kCanvasHeight * scale_) * 0.5f};
}

int CanvasView::left() const { return static_cast<int>(std::lround(offset_.x)); }
int CanvasView::top() const { return static_cast<int>(std::lround(offset_.y)); }
int CanvasView::width() const { return static_cast<int>(std::lround(kCanvasWidth * scale_)); }
int CanvasView::height() const { return static_cast<int>(std::lround(kCanvasHeight * scale_)); }

engine::Vec2 CanvasView::toCanvas(engine::Vec2 surfacePoint) const {
  const engine::Vec2 fromTopLeft = (surfacePoint - offset_) / scale_;
  // On a 1280 x 1280 surface the offset is (280, 0), so pixel (280, 0) becomes (-360, 640).
  return {fromTopLeft.x - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - fromTopLeft.y};
}

engine::Vec2 CanvasView::toSurface(engine::Vec2 canvasPoint) const {
  const engine::Vec2 fromTopLeft{canvasPoint.x + kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - canvasPoint.y};
  return offset_ + fromTopLeft * scale_;
}

}  // namespace app
