#pragma once
// A full-screen ad has the phone's speakers to itself: the game is muted from the moment the
// ad service says an ad started until it says the ad finished, however it ended. It listens
// for as long as it lives.
#include <string>

#include "engine/ads/ad_service.h"
#include "engine/audio/audio.h"

namespace app {

class AdMute final : public engine::AdListener {
 public:
  AdMute(engine::AdService& ads, engine::Audio& audio) : ads_(ads), audio_(audio) { ads_.addListener(this); }
  ~AdMute() override { ads_.removeListener(this); }
  AdMute(const AdMute&) = delete;
  AdMute& operator=(const AdMute&) = delete;

  void onAdReady(const std::string& /*placement*/) override {}
  void onAdError(const std::string& /*message*/) override {}
  void onAdStart(const std::string& /*placement*/) override { audio_.setMuted(true); }
  void onAdFinish(const std::string& /*placement*/, engine::AdResult /*result*/) override { audio_.setMuted(false); }

 private:
  engine::AdService& ads_;
  engine::Audio& audio_;
};

}  // namespace app
