/*
 * Writes the game's calls into calls_ as text, while the initialized and ready answers come from
 * the test's setters. Listeners and queued notifications live in notifier_, which update() tells
 * to deliver. Showing an ad or banner therefore triggers no callback by itself; the test has to
 * emit one.
 */
#include "engine/ads/fake_ad_service.h"

namespace engine {

namespace {
const char* nameOf(BannerPosition position) {
  switch (position) {
    case BannerPosition::TopCenter: return "TopCenter";
    case BannerPosition::BottomCenter: return "BottomCenter";
  }
  return "?";
}

const char* nameOf(bool flag) { return flag ? "true" : "false"; }
}  // namespace

// Leaves initialized_ alone, so isInitialized() stays false after this until the test calls
// setInitialized(true).
void FakeAdService::initialize(const std::string& gameId, bool testMode) {
  calls_.push_back("initialize(" + gameId + ", " + nameOf(testMode) + ")");
}

bool FakeAdService::isInitialized() const {
  calls_.push_back("isInitialized()");
  return initialized_;
}

void FakeAdService::addListener(AdListener* listener) {
  // Logged before the notifier decides, so a null or repeated listener still leaves an entry.
  calls_.push_back("addListener");
  notifier_.add(listener);
}

void FakeAdService::removeListener(AdListener* listener) {
  calls_.push_back("removeListener");
  notifier_.remove(listener);
}

bool FakeAdService::isReady(const std::string& placement) const {
  calls_.push_back("isReady(" + placement + ")");
  return ready_.contains(placement);
}

// showing_ is untouched; holding the game's frames takes setShowing(true).
void FakeAdService::show() { calls_.push_back("show()"); }

void FakeAdService::show(const std::string& placement) {
  calls_.push_back("show(" + placement + ")");
}

void FakeAdService::showBanner(const std::string& placement) {
  calls_.push_back("showBanner(" + placement + ")");
}

void FakeAdService::hideBanner(bool destroy) {
  calls_.push_back(std::string("hideBanner(") + nameOf(destroy) + ")");
}

void FakeAdService::setBannerPosition(BannerPosition position) {
  calls_.push_back(std::string("setBannerPosition(") + nameOf(position) + ")");
}

void FakeAdService::update(double /*realSeconds*/) { notifier_.deliver(); }

// Queues no notification: onAdReady needs a separate emitReady().
void FakeAdService::setReady(const std::string& placement, bool ready) {
  if (ready) {
    ready_.insert(placement);
  } else {
    ready_.erase(placement);
  }
}

}  // namespace engine
