#pragma once
// The advertising service as the game sees it: start it, ask what is ready, show a full-screen
// ad or the banner, and hear back through listeners. Every notification is queued and handed
// out later by update(), on the main thread, never inside the call that caused it: a
// controller may show an ad and reload the scene in the same breath, and the answer must
// reach whichever controller is listening when the frame delivers it.
#include <string>

namespace engine {

enum class AdResult { Failed, Skipped, Finished };

enum class BannerPosition { TopCenter, BottomCenter };

class AdListener {
 public:
  virtual ~AdListener() = default;
  // The placement can now be shown (isReady turned true).
  virtual void onAdReady(const std::string& placement) = 0;
  virtual void onAdError(const std::string& message) = 0;
  virtual void onAdStart(const std::string& placement) = 0;
  virtual void onAdFinish(const std::string& placement, AdResult result) = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;

  // Starts the service. Calling it again (the game does on every scene load) changes nothing.
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isInitialized() const = 0;

  // A listener gets every notification delivered while it is registered, and none after
  // removeListener returns, even one already queued. Adding a registered one again does
  // nothing; removing an unknown one does nothing. The service never owns listeners.
  virtual void addListener(AdListener* listener) = 0;
  virtual void removeListener(AdListener* listener) = 0;

  virtual bool isReady(const std::string& placement) const = 0;
  // Shows the service's default placement.
  virtual void show() = 0;
  virtual void show(const std::string& placement) = 0;

  // A full-screen ad (an interstitial or a rewarded video) is on screen. It takes the screen
  // from the game, whose frames do not run meanwhile; the banner does not count.
  virtual bool isShowing() const = 0;

  virtual void showBanner(const std::string& placement) = 0;
  // destroy = false keeps the banner so that showBanner brings it back.
  virtual void hideBanner(bool destroy) = 0;
  virtual void setBannerPosition(BannerPosition position) = 0;

  // Called by the engine at the start of every frame on the main thread with the unscaled
  // real seconds since start: ads keep running while the game is paused or held. Advances the service and
  // delivers the notifications queued before this call, in the order they were queued.
  virtual void update(double realSeconds) = 0;
};

}  // namespace engine
