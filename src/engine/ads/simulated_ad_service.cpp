/*
 * Acts out an ad network with nothing but a clock and a load state per placement. Calls such as
 * show() change state and queue news at once, while timed steps wait for update(), which advances
 * the clock, finishes start-up, ends an ad, completes loads and then delivers. A full-screen slot
 * goes from Waiting through Loading and Ready to Showing, then back to Loading; a banner goes
 * straight to Ready. moment() and resume() copy this state out and in, listeners excluded.
 */
#include "engine/ads/simulated_ad_service.h"

#include <algorithm>

namespace engine {

namespace {
// showingPlacement() returns a reference, so its empty answer needs a string that outlives the
// call.
const std::string kNothingShowing;

std::string quoted(const std::string& name) { return "'" + name + "'"; }
}  // namespace

SimulatedAdService::SimulatedAdService(SimulatedAdConfig config) : config_(std::move(config)) {
  for (const AdPlacement& p : config_.placements) slots_.push_back({p});
}

void SimulatedAdService::initialize(const std::string& gameId, bool /*testMode*/) {
  if (init_ != InitState::NotStarted) return;
  if (gameId.empty()) {
    // init_ stays NotStarted here, so a later call with a non-empty id can still start the
    // service.
    notifier_.postError("Ads cannot start: the game id is empty");
    return;
  }
  init_ = InitState::Running;
  initDoneAt_ = now_ + config_.initSeconds;
}

bool SimulatedAdService::isReady(const std::string& placement) const {
  std::optional<std::size_t> slot = indexOf(placement);
  return slot && slots_[*slot].state == LoadState::Ready;
}

void SimulatedAdService::show(const std::string& placement) {
  std::optional<std::size_t> slot = indexOf(placement);
  if (const char* why = whyCannotShow(slot)) {
    notifier_.postError("Cannot show " + quoted(placement) + ": " + why);
    notifier_.postFinish(placement, AdResult::Failed);
    return;
  }
  slots_[*slot].state = LoadState::Showing;
  showing_ = slot;
  showStartedAt_ = now_;
  notifier_.postStart(placement);
}

// The order matters: slot is tested before it is dereferenced, and the banner test comes before
// the readiness test because an initialised banner is Ready and would otherwise pass.
const char* SimulatedAdService::whyCannotShow(std::optional<std::size_t> slot) const {
  if (!isInitialized()) return "ads are not initialized yet";
  if (!slot) return "there is no such placement";
  if (slots_[*slot].placement.format == AdFormat::Banner) return "it is a banner; use showBanner";
  if (showing_) return "another ad is on screen";
  if (slots_[*slot].state != LoadState::Ready) return "it is not ready";
  return nullptr;
}

void SimulatedAdService::showBanner(const std::string& placement) {
  if (!isInitialized()) return;
  std::optional<std::size_t> slot = indexOf(placement);
  if (!slot || slots_[*slot].placement.format != AdFormat::Banner) {
    notifier_.postError("Cannot show banner " + quoted(placement) + ": not a banner placement");
    return;
  }
  bannerVisible_ = true;
}

void SimulatedAdService::hideBanner(bool /*destroy*/) { bannerVisible_ = false; }

// Without an automatic outcome an ad can outlast its length, hence the floor: started at 3 with
// showSeconds 3, it gives 1 at time 5 and 0 at time 10.
double SimulatedAdService::showingSecondsLeft() const {
  return showing_ ? std::max(0.0, showStartedAt_ + config_.showSeconds - now_) : 0.0;
}

const std::string& SimulatedAdService::showingPlacement() const {
  return showing_ ? slots_[*showing_].placement.name : kNothingShowing;
}

void SimulatedAdService::resolveShowing(AdResult result) {
  if (showing_) finishShowing(result, now_);
}

void SimulatedAdService::update(double realSeconds) {
  now_ = std::max(now_, realSeconds);

  // One step can make a later one due in the same call: with the default delays, initialize() at 0
  // and then update(5) finishes start-up, sets full-screen loads due at 3 and marks them ready in
  // the loop below.
  if (init_ == InitState::Running && now_ >= initDoneAt_) completeInitialization();
  if (showing_ && autoOutcome_ && now_ >= showStartedAt_ + config_.showSeconds)
    finishShowing(*autoOutcome_, showStartedAt_ + config_.showSeconds);
  for (Slot& slot : slots_) {
    if (slot.state == LoadState::Loading && now_ >= slot.readyAt) {
      slot.state = LoadState::Ready;
      notifier_.postReady(slot.placement.name);
    }
  }

  notifier_.deliver();
}

void SimulatedAdService::completeInitialization() {
  init_ = InitState::Done;
  for (Slot& slot : slots_) {
    if (slot.placement.format == AdFormat::Banner) {
      slot.state = LoadState::Ready;
      notifier_.postReady(slot.placement.name);
    } else {
      slot.state = LoadState::Loading;
      slot.readyAt = initDoneAt_ + config_.loadSeconds;
    }
  }
}

// Needs showing_ to be set, which both callers check. The reload counts from `at`: an automatic
// end due at 6 but noticed at 6.5 gives readyAt 8 with loadSeconds 2, not 8.5.
void SimulatedAdService::finishShowing(AdResult result, double at) {
  Slot& slot = slots_[*showing_];
  showing_.reset();
  slot.state = LoadState::Loading;
  slot.readyAt = at + config_.loadSeconds;
  notifier_.postFinish(slot.placement.name, result);
}

std::optional<std::size_t> SimulatedAdService::indexOf(const std::string& placement) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].placement.name == placement) return i;
  }
  return std::nullopt;
}

SimulatedAdService::Moment SimulatedAdService::moment() const {
  Moment m;
  m.now = now_;
  m.init = static_cast<int>(init_);
  m.initDoneAt = initDoneAt_;
  for (const Slot& slot : slots_) m.slots.push_back({static_cast<int>(slot.state), slot.readyAt});
  m.showing = showing_ ? static_cast<int>(*showing_) : -1;
  m.showStartedAt = showStartedAt_;
  m.autoOutcome = autoOutcome_ ? static_cast<int>(*autoOutcome_) : -1;
  m.bannerVisible = bannerVisible_;
  m.bannerPosition = static_cast<int>(bannerPosition_);
  m.news = notifier_.pending();
  return m;
}

// All checks come before the first assignment, so a refusal leaves the service as it was. The
// ranges mirror the enumerators' numeric values and must follow any change to them.
bool SimulatedAdService::resume(const Moment& m) {
  const auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  if (m.slots.size() != slots_.size() || !within(m.init, 0, 2) || !within(m.autoOutcome, -1, 2) ||
      !within(m.bannerPosition, 0, 1) || !within(m.showing, -1, static_cast<int>(slots_.size()) - 1))
    return false;
  for (std::size_t i = 0; i < m.slots.size(); ++i) {
    // The two records of the ad on screen must agree: with showing at 1, slot 1 alone may be in
    // state 3; with -1, no slot may.
    const bool onScreen = m.slots[i].state == static_cast<int>(LoadState::Showing);
    if (!within(m.slots[i].state, 0, 3) || onScreen != (m.showing == static_cast<int>(i))) return false;
  }
  for (const AdNotifier::Notification& n : m.news)
    if (!within(static_cast<int>(n.kind), 0, 3) || !within(static_cast<int>(n.result), 0, 2)) return false;
  now_ = m.now;
  init_ = static_cast<InitState>(m.init);
  initDoneAt_ = m.initDoneAt;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].state = static_cast<LoadState>(m.slots[i].state);
    slots_[i].readyAt = m.slots[i].readyAt;
  }
  showing_ = m.showing >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(m.showing)) : std::nullopt;
  showStartedAt_ = m.showStartedAt;
  autoOutcome_ = m.autoOutcome >= 0 ? std::optional<AdResult>(static_cast<AdResult>(m.autoOutcome)) : std::nullopt;
  bannerVisible_ = m.bannerVisible;
  bannerPosition_ = static_cast<BannerPosition>(m.bannerPosition);
  notifier_.setPending(m.news);
  return true;
}

}  // namespace engine
