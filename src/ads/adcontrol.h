#pragma once
// The game's one contact with the ad service: starts it, keeps the banner up, shows an
// interstitial before each reload and a rewarded video on request, and hands a fully watched
// rewarded video to the game controller.
#include <string>

#include "engine/ads/ad_service.h"
#include "engine/objects/component.h"
#include "engine/data/registry.h"
#include "engine/sched/routine.h"
#include "state/build_settings.h"

namespace game {

class Adcontrol final : public engine::Component, public engine::AdListener {
 public:
  // The controller of the scene that woke last; the next scene's controller overwrites it.
  inline static engine::Ref<Adcontrol> instace;

  static void describe(engine::TypeBuilder<Adcontrol>& t);
  void onWake() override;
  void onFirstFrame() override;
  void onDestroy() override;

  void showAd();
  void ShowRewardedVideo();
  void showBanner();
  void hideBanner();
  // Shows the banner once the service has started, asking again every 0.5 s until then.
  engine::Routine ShowBannerWhenReady();

  void onAdReady(const std::string& placement) override;
  void onAdError(const std::string& message) override;
  void onAdStart(const std::string& placement) override;
  void onAdFinish(const std::string& placement, engine::AdResult result) override;

 private:
  const std::string GameId{kAdGameId};
  const bool testmode = false;
  const std::string videoAd = "video";
  const std::string banner = "banner";
  const std::string reward = "rewardedVideo";
};

}  // namespace game
