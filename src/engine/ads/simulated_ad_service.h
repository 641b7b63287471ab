#pragma once
// A local stand-in for an ad network, so the game's ad flow runs end to end on a desktop or
// headless without an account or a connection. It starts up, loads its placements, shows
// "ads" and reports outcomes with the delays a real network has.
//
// Ads run on the unscaled clock given to update(). A call made between two updates counts as
// made at the time of the last update (0 before the first). Anything that falls due is acted
// on by the first update at or after its time, and what it reports is delivered by that same
// update.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_notifier.h"
#include "engine/ads/ad_service.h"

namespace engine {

enum class AdFormat {
  FullScreen,  // played with show(); loads again after each showing
  Banner,      // drawn with showBanner(); usable as soon as the service is initialised
};

struct AdPlacement {
  std::string name;
  AdFormat format = AdFormat::FullScreen;
};

struct SimulatedAdConfig {
  // Seconds from initialize() until isInitialized() is true.
  double initSeconds = 1.0;
  // Seconds a full-screen placement takes to load: after initialisation, and again after
  // each showing. onAdReady(placement) is sent when it is done.
  double loadSeconds = 2.0;
  // Seconds an ad runs before the automatic outcome (setAutoOutcome) ends it.
  double showSeconds = 3.0;
  // What show() without a name plays.
  std::string defaultPlacement = "video";
  std::vector<AdPlacement> placements = {
      {"video", AdFormat::FullScreen},
      {"rewardedVideo", AdFormat::FullScreen},
      {"banner", AdFormat::Banner},
  };
};

class SimulatedAdService final : public AdService {
 public:
  explicit SimulatedAdService(SimulatedAdConfig config = {});

  // An empty game id is refused with onAdError and the service stays uninitialised. The test
  // flag changes nothing: every ad here is a stand-in.
  void initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override { return init_ == InitState::Done; }
  void addListener(AdListener* listener) override { notifier_.add(listener); }
  void removeListener(AdListener* listener) override { notifier_.remove(listener); }

  bool isReady(const std::string& placement) const override;
  // On a ready full-screen placement: onAdStart, later onAdFinish with the outcome. Otherwise
  // (not initialised, unknown, a banner, still loading, another ad on screen): onAdError
  // saying why, then onAdFinish(placement, Failed), as a network reports a failed showing.
  void show() override { show(config_.defaultPlacement); }
  void show(const std::string& placement) override;

  // Before initialisation this does nothing and is not remembered: the caller asks again
  // once isInitialized() is true. An unknown or full-screen placement gets onAdError.
  void showBanner(const std::string& placement) override;
  // Destroying or just hiding ends the same way here: the next showBanner draws it again.
  void hideBanner(bool destroy) override;
  // Kept whether or not a banner is up, also before initialisation.
  void setBannerPosition(BannerPosition position) override { bannerPosition_ = position; }

  void update(double realSeconds) override;

  // The outcome every ad ends with, showSeconds after it started (headless runs). Without
  // one (the default) an ad stays on screen until resolveShowing().
  void setAutoOutcome(std::optional<AdResult> outcome) { autoOutcome_ = outcome; }

  // For the front end's overlay: the ad on screen and the player's answer to it.
  bool isShowing() const override { return showing_.has_value(); }
  // Empty when no ad is showing.
  const std::string& showingPlacement() const;
  // Seconds until the ad on screen has run its length (showSeconds), never below 0; 0 when no
  // ad is showing. The overlay counts down with it.
  double showingSecondsLeft() const;
  // Ends the ad on screen with this result (onAdFinish at the next update); nothing when no
  // ad is showing.
  void resolveShowing(AdResult result);

  bool bannerVisible() const { return bannerVisible_; }
  // TopCenter until the game sets it.
  BannerPosition bannerPosition() const { return bannerPosition_; }

  // Everything the service is in the middle of: its clock, each placement's loading, the ad
  // on screen, the automatic outcome and the news not yet delivered. A recorded race starts
  // with the ads where they stood when it was recorded.
  struct Moment {
    double now = 0.0;
    int init = 0;  // 0 not started, 1 starting, 2 done
    double initDoneAt = 0.0;
    struct Slot {
      int state = 0;  // 0 waiting, 1 loading, 2 ready, 3 showing
      double readyAt = 0.0;
    };
    std::vector<Slot> slots;  // one per placement, in the configuration's order
    int showing = -1;         // the placement on screen, or -1
    double showStartedAt = 0.0;
    int autoOutcome = -1;     // an AdResult, or -1 for none
    bool bannerVisible = false;
    int bannerPosition = 0;   // a BannerPosition
    std::vector<AdNotifier::Notification> news;
  };
  Moment moment() const;
  // False, changing nothing, when the moment does not fit this service (another number of
  // placements, a state or an outcome that does not exist, a showing ad that is not showing).
  bool resume(const Moment& m);

 private:
  enum class InitState { NotStarted, Running, Done };
  enum class LoadState { Waiting, Loading, Ready, Showing };
  struct Slot {
    AdPlacement placement;
    LoadState state = LoadState::Waiting;
    double readyAt = 0.0;  // while Loading
  };

  std::optional<std::size_t> indexOf(const std::string& placement) const;
  // Why show(placement) cannot play it, or nullptr when it can.
  const char* whyCannotShow(std::optional<std::size_t> slot) const;
  void finishShowing(AdResult result, double at);
  void completeInitialization();

  SimulatedAdConfig config_;
  AdNotifier notifier_;
  std::vector<Slot> slots_;
  double now_ = 0.0;
  InitState init_ = InitState::NotStarted;
  double initDoneAt_ = 0.0;
  std::optional<std::size_t> showing_;  // index into slots_
  double showStartedAt_ = 0.0;
  std::optional<AdResult> autoOutcome_;
  bool bannerVisible_ = false;
  BannerPosition bannerPosition_ = BannerPosition::TopCenter;
};

}  // namespace engine
