#pragma once
// An ad service for tests of game code: it answers what the test told it to, writes down
// every call the game makes, and sends exactly the notifications the test queues. Queued
// notifications are delivered by the next update(), under the same rules as the real
// services (see ad_notifier.h), so a test sees the game react a frame later, as it would.
#include <set>
#include <string>
#include <vector>

#include "engine/ads/ad_notifier.h"
#include "engine/ads/ad_service.h"

namespace engine {

class FakeAdService final : public AdService {
 public:
  void initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override;
  void addListener(AdListener* listener) override;
  void removeListener(AdListener* listener) override;
  bool isReady(const std::string& placement) const override;
  void show() override;
  void show(const std::string& placement) override;
  // What the test set with setShowing; not written down, as the engine asks every frame.
  bool isShowing() const override { return showing_; }
  void showBanner(const std::string& placement) override;
  void hideBanner(bool destroy) override;
  void setBannerPosition(BannerPosition position) override;
  // Delivers what was queued; not written down, as the engine calls it every frame.
  void update(double realSeconds) override;

  // Every call above except update(), in order, written as the game would read it:
  //   initialize(1234567, false)  isInitialized()  addListener  removeListener
  //   isReady(video)  show()  show(rewardedVideo)  showBanner(banner)  hideBanner(false)
  //   setBannerPosition(BottomCenter)
  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  bool isListening(const AdListener* listener) const { return notifier_.isRegistered(listener); }

  // What the queries answer. Both start false.
  void setInitialized(bool initialized) { initialized_ = initialized; }
  void setReady(const std::string& placement, bool ready);
  // A full-screen ad is on screen (false at first): the scene's game frames stop until cleared.
  void setShowing(bool showing) { showing_ = showing; }

  void emitReady(const std::string& placement) { notifier_.postReady(placement); }
  void emitError(const std::string& message) { notifier_.postError(message); }
  void emitStart(const std::string& placement) { notifier_.postStart(placement); }
  void emitFinish(const std::string& placement, AdResult result) {
    notifier_.postFinish(placement, result);
  }

 private:
  // Queries are const in the interface but are part of what the game did.
  mutable std::vector<std::string> calls_;
  AdNotifier notifier_;
  bool initialized_ = false;
  bool showing_ = false;
  std::set<std::string> ready_;
};

}  // namespace engine
