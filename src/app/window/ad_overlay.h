#pragma once
// Where the simulated ads appear on the canvas. A full-screen ad covers everything with an
// "Advertisement" card that says what kind of ad it is and how long it has left, and asks the
// player for the outcome; the banner is a strip along the top or bottom edge.
#include <string>

#include "app/window/canvas.h"
#include "engine/ads/ad_service.h"

namespace app {

enum class AdChoice { None, WatchToEnd, Skip };

struct AdOverlayLayout {
  CanvasRect screen;      // the cover over the whole game
  CanvasRect card;        // the ad's card on it
  CanvasRect title;       // "Advertisement"
  CanvasRect picture;     // where the ad's picture would play, with what kind of ad it is
  CanvasRect kind;
  CanvasRect timeLeft;
  CanvasRect watchButton; // "Watch to the end": the ad finishes
  CanvasRect skipButton;  // "Skip": the ad is skipped
};

AdOverlayLayout adOverlayLayout();
// What the card says about the ad: a rewarded video promises its reward, any other ad is a
// plain video.
std::string adKindLine(const std::string& placement);
// "Ends in 3 s", counted up to whole seconds; "The ad has ended" once the time has run out.
std::string adTimeLine(double secondsLeft);
// The overlay button under a canvas point.
AdChoice adChoiceAt(engine::Vec2 point);
// The banner strip at its position: the full canvas width, the height of a phone banner.
CanvasRect bannerRect(engine::BannerPosition position);

}  // namespace app
