/*
 * Fills the null pointers of a service set with this object's own members and keeps the rest as
 * given.
 */
#include "engine/stand_in_services.h"

#include <random>

namespace engine {

// A seed of 0 counts as given; random_device is used only without one.
StandInServices::StandInServices(std::optional<std::uint64_t> seed) : random_(seed ? *seed : std::random_device{}()) {
  ads_.setAutoOutcome(AdResult::Finished);
}

Services StandInServices::complete(Services given) {
  if (!given.log) given.log = &log_;
  if (!given.random) given.random = &random_;
  if (!given.prefs) given.prefs = &prefs_;
  if (!given.device) given.device = &device_;
  if (!given.audio) given.audio = &audio_;
  if (!given.ads) given.ads = &ads_;
  return given;
}

}  // namespace engine
