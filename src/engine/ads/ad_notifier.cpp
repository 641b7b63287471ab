/*
 * Queued notifications go out in two stages: deliver() detaches the queue, then offers each entry
 * to a snapshot of the registrations. Serials are checked against the live list just before send()
 * picks the callback for the entry's kind.
 */
#include "engine/ads/ad_notifier.h"

#include <algorithm>

namespace engine {

void AdNotifier::add(AdListener* listener) {
  if (listener == nullptr || isRegistered(listener)) return;
  registrations_.push_back({listener, nextSerial_++});
}

void AdNotifier::remove(AdListener* listener) {
  std::erase_if(registrations_, [&](const Registration& r) { return r.listener == listener; });
}

bool AdNotifier::isRegistered(const AdListener* listener) const {
  return std::any_of(registrations_.begin(), registrations_.end(),
                     [&](const Registration& r) { return r.listener == listener; });
}

bool AdNotifier::isStillRegistered(std::uint64_t serial) const {
  return std::any_of(registrations_.begin(), registrations_.end(),
                     [&](const Registration& r) { return r.serial == serial; });
}

void AdNotifier::deliver() {
  std::vector<Notification> batch;
  // Emptying queue_ before the first callback keeps a post made inside one from growing the vector
  // being walked.
  batch.swap(queue_);
  for (const Notification& n : batch) {
    // Walk a copy: callbacks may add or remove listeners while we go.
    const std::vector<Registration> audience = registrations_;
    for (const Registration& r : audience) {
      // If serial 0's callback removes and re-adds the listener holding serial 1, it returns as 2;
      // the snapshot's 1 fails here, so it misses this notification.
      if (isStillRegistered(r.serial)) send(*r.listener, n);
    }
  }
}

void AdNotifier::send(AdListener& listener, const Notification& n) {
  switch (n.kind) {
    case Kind::Ready: listener.onAdReady(n.text); break;
    case Kind::Error: listener.onAdError(n.text); break;
    case Kind::Start: listener.onAdStart(n.text); break;
    case Kind::Finish: listener.onAdFinish(n.text, n.result); break;
  }
}

}  // namespace engine
