#include "ads/adcontrol.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "state/race_flow.h"

namespace game {

namespace {
constexpr float kBannerPollSeconds = 0.5f;
}  // namespace

void Adcontrol::describe(engine::TypeBuilder<Adcontrol>& t) {
  t.method("showAd", &Adcontrol::showAd)
      .method("ShowRewardedVideo", &Adcontrol::ShowRewardedVideo)
      .method("showBanner", &Adcontrol::showBanner)
      .method("hideBanner", &Adcontrol::hideBanner)
      .routine("ShowBannerWhenReady", &Adcontrol::ShowBannerWhenReady);
}

void Adcontrol::onWake() { instace = this; }

void Adcontrol::onFirstFrame() {
  // Every scene load starts the service again; it ignores the repeat once it is running.
  scene().ads().initialize(GameId, testmode);
  scene().ads().addListener(this);
  showBanner();
}

void Adcontrol::onDestroy() {
  // The service outlives the scene; it must not call a controller that has gone with it.
  scene().ads().removeListener(this);
  // Nor may the next scene's buttons reach through a handle into this torn-down one.
  if (instace.get() == this) instace = nullptr;
}

void Adcontrol::showBanner() {
  startRoutine("ShowBannerWhenReady");
  scene().ads().setBannerPosition(engine::BannerPosition::BottomCenter);
}

engine::Routine Adcontrol::ShowBannerWhenReady() {
  engine::AdService& ads = scene().ads();
  // The service may still be starting, and a banner asked for before then is forgotten.
  while (!ads.isInitialized()) co_await engine::WaitSeconds{kBannerPollSeconds};
  ads.showBanner(banner);
}

void Adcontrol::hideBanner() {
  scene().ads().hideBanner(false);
}

void Adcontrol::showAd() {
  engine::AdService& ads = scene().ads();
  if (ads.isReady(videoAd)) ads.show();
}

void Adcontrol::ShowRewardedVideo() {
  engine::AdService& ads = scene().ads();
  if (ads.isReady(reward)) {
    ads.show(reward);
  } else {
    log().info("Rewarded video is not ready at the moment! Please try again later!");
  }
}

void Adcontrol::onAdReady(const std::string& /*placement*/) {}
void Adcontrol::onAdError(const std::string& /*message*/) {}
void Adcontrol::onAdStart(const std::string& /*placement*/) {}

void Adcontrol::onAdFinish(const std::string& placement, engine::AdResult result) {
  switch (result) {
    case engine::AdResult::Failed:
      log().warning("The ad did not finish due to an error.");
      return;
    case engine::AdResult::Skipped:
      return;
    case engine::AdResult::Finished:
      // Only a rewarded video earns the reward the player chose; an interstitial watched to
      // its end must neither pay coins nor skip a level.
      if (placement != reward) return;
      if (RaceFlow* gc = RaceFlow::running()) {
        gc->OnRewardComplete();
      } else {
        log().info("Rewarded video finished with no game controller to pay it");
      }
      return;
  }
}

}  // namespace game
