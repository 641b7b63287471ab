/*
 * Fixes where the parts of a simulated ad lie on the canvas and derives the card's texts, the
 * chosen button and the banner strip. Hit testing asks for the same layout function, so moving a
 * button there moves its clickable area too.
 */
#include "app/window/ad_overlay.h"

#include <cmath>

#include "ads/reward_offer.h"

namespace app {

namespace {
constexpr engine::Vec2 kButtonSize{440.0f, 120.0f};
constexpr float kBannerHeight = 110.0f;
}  // namespace

AdOverlayLayout adOverlayLayout() {
  AdOverlayLayout l;
  l.screen = canvasBounds();
  l.card = CanvasRect::centred({0.0f, 20.0f}, {640.0f, 900.0f});
  l.title = CanvasRect::centred({0.0f, 390.0f}, {600.0f, 100.0f});
  l.picture = CanvasRect::centred({0.0f, 170.0f}, {560.0f, 300.0f});
  l.kind = CanvasRect::centred({0.0f, 170.0f}, {520.0f, 260.0f});
  l.timeLeft = CanvasRect::centred({0.0f, -20.0f}, {600.0f, 70.0f});
  // The watch button spans y -200 to -80 and the skip button -360 to -240, so they never overlap
  // and the order of the hit tests does not matter.
  l.watchButton = CanvasRect::centred({0.0f, -140.0f}, kButtonSize);
  l.skipButton = CanvasRect::centred({0.0f, -300.0f}, kButtonSize);
  return l;
}

std::string adKindLine(const std::string& placement) {
  return placement == "rewardedVideo" ? "Rewarded video: " + game::rewardOnOffer() : "Video";
}

std::string adTimeLine(double secondsLeft) {
  // Written as a negated comparison so that NaN also ends here instead of reaching the integer
  // cast.
  if (!(secondsLeft > 0.0)) return "The ad has ended";
  // Rounding up means 0.2 s left still reads 1 s, never 0 s.
  return "Ends in " + std::to_string(static_cast<long>(std::ceil(secondsLeft))) + " s";
}

AdChoice adChoiceAt(engine::Vec2 point) {
  const AdOverlayLayout layout = adOverlayLayout();
  if (layout.watchButton.contains(point)) return AdChoice::WatchToEnd;
  if (layout.skipButton.contains(point)) return AdChoice::Skip;
  return AdChoice::None;
}

CanvasRect bannerRect(engine::BannerPosition position) {
  const float edge = kCanvasHeight * 0.5f;
  // Half the banner's height is taken off the edge because y is the strip's centre: 640 - 55 = 585
  // at the top, -585 at the bottom.
  const float y = position == engine::BannerPosition::TopCenter ? edge - kBannerHeight * 0.5f
                                                                 : -edge + kBannerHeight * 0.5f;
  return CanvasRect::centred({0.0f, y}, {kCanvasWidth, kBannerHeight});
}

}  // namespace app
