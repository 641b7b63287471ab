#pragma once
// A full-screen ad has the phone's speakers to itself: the game is muted from the moment the
// ad service says an ad started until it says the ad finished, however it ended.
#include <string>

#include "engine/ads/ad_service.h"
#include "engine/audio/audio.h"

namespace app {

class AdMute final : public engine::AdListener {
 public:
  explicit AdMute(engine::Audio& audio) : audio_(audio) {}

  void onAdReady(const std::string& /*placement*/) override {}
  void onAdError(const std::string& /*message*/) override {}
  void onAdStart(const std::string& /*placement*/) override { audio_.setMuted(true); }
  void onAdFinish(const std::string& /*placement*/, engine::AdResult /*result*/) override { audio_.setMuted(false); }

 private:
  engine::Audio& audio_;
};

}  // namespace app
