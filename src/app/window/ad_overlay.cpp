#include "app/window/ad_overlay.h"

namespace app {

namespace {
constexpr engine::Vec2 kButtonSize{440.0f, 120.0f};
constexpr float kBannerHeight = 110.0f;
}  // namespace

AdOverlayLayout adOverlayLayout() {
  return {canvasBounds(), CanvasRect::centred({0.0f, -140.0f}, kButtonSize),
          CanvasRect::centred({0.0f, -300.0f}, kButtonSize)};
}

AdChoice adChoiceAt(engine::Vec2 point) {
  const AdOverlayLayout layout = adOverlayLayout();
  if (layout.watchButton.contains(point)) return AdChoice::WatchToEnd;
  if (layout.skipButton.contains(point)) return AdChoice::Skip;
  return AdChoice::None;
}

CanvasRect bannerRect(engine::BannerPosition position) {
  const float edge = kCanvasHeight * 0.5f;
  const float y = position == engine::BannerPosition::TopCenter ? edge - kBannerHeight * 0.5f
                                                                 : -edge + kBannerHeight * 0.5f;
  return CanvasRect::centred({0.0f, y}, {kCanvasWidth, kBannerHeight});
}

}  // namespace app
