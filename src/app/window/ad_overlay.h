#pragma once
// Where the simulated ads appear on the canvas. A full-screen ad covers everything and asks
// the player for the outcome; the banner is a strip along the top or bottom edge.
#include "app/window/canvas.h"
#include "engine/ads/ad_service.h"

namespace app {

enum class AdChoice { None, WatchToEnd, Skip };

struct AdOverlayLayout {
  CanvasRect screen;      // the dimmed cover
  CanvasRect watchButton; // "Watch to the end": the ad finishes
  CanvasRect skipButton;  // "Skip": the ad is skipped
};

AdOverlayLayout adOverlayLayout();
// The overlay button under a canvas point.
AdChoice adChoiceAt(engine::Vec2 point);
// The banner strip at its position: the full canvas width, the height of a phone banner.
CanvasRect bannerRect(engine::BannerPosition position);

}  // namespace app
