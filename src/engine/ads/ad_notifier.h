#pragma once
// The listener list and notification queue behind every ad service. Services post
// notifications at any time; deliver() hands them out later, from update().
//
// Delivery rules, which hold however listeners change the list from inside a callback:
// - only notifications posted before deliver() started go out; those posted by a callback
//   wait for the next deliver();
// - each notification goes to the listeners registered at that moment, in registration
//   order; a listener removed meanwhile (even by another listener, even mid-notification)
//   is skipped and never called again;
// - a listener added during delivery starts with the next notification, which may be one of
//   the same deliver() call.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ads/ad_service.h"

namespace engine {

class AdNotifier {
 public:
  void add(AdListener* listener);
  void remove(AdListener* listener);
  bool isRegistered(const AdListener* listener) const;

  void postReady(const std::string& placement) { queue_.push_back({Kind::Ready, placement}); }
  void postError(const std::string& message) { queue_.push_back({Kind::Error, message}); }
  void postStart(const std::string& placement) { queue_.push_back({Kind::Start, placement}); }
  void postFinish(const std::string& placement, AdResult result) {
    queue_.push_back({Kind::Finish, placement, result});
  }

  void deliver();

  enum class Kind { Ready, Error, Start, Finish };
  struct Notification {
    Kind kind;
    std::string text;  // the placement, or the error message
    AdResult result = AdResult::Failed;
  };
  // What the next deliver() hands out; a recorded race starts with the same news waiting.
  const std::vector<Notification>& pending() const { return queue_; }
  void setPending(std::vector<Notification> pending) { queue_ = std::move(pending); }

 private:
  // A registration is told apart by its serial, not by its address: a listener destroyed
  // inside a callback and a new one that reuses its memory are different registrations.
  struct Registration {
    AdListener* listener;
    std::uint64_t serial;
  };

  bool isStillRegistered(std::uint64_t serial) const;
  static void send(AdListener& listener, const Notification& n);

  std::vector<Registration> registrations_;
  std::uint64_t nextSerial_ = 0;
  std::vector<Notification> queue_;
};

}  // namespace engine
