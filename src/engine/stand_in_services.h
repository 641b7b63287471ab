#pragma once
// The headless stand-in of every platform service, for the ones a world's description leaves
// out (engine/world.h): a scene never reaches through a null service. The stand-ins are those
// of a headless run: a log that keeps its lines, a random source (seeded as told, else by
// chance), progress in memory, a device and audio that only write down what they are asked,
// and the simulated ad service with every ad counted as watched.
#include <cstdint>
#include <optional>

#include "engine/ads/simulated_ad_service.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/services.h"
#include "engine/device/device.h"
#include "engine/prefs/preferences.h"

namespace engine {

class StandInServices {
 public:
  explicit StandInServices(std::optional<std::uint64_t> seed = std::nullopt);
  StandInServices(const StandInServices&) = delete;
  StandInServices& operator=(const StandInServices&) = delete;

  // `given` with each null service pointing at its stand-in here, which must outlive the scene.
  Services complete(Services given);

  // The stand-ins themselves, for a test or a benchmark that looks at what reached them.
  Log& log() { return log_; }
  Random& random() { return random_; }
  MemoryPreferences& prefs() { return prefs_; }
  HeadlessDevice& device() { return device_; }
  HeadlessAudio& audio() { return audio_; }
  SimulatedAdService& ads() { return ads_; }

 private:
  Log log_;
  Random random_;
  MemoryPreferences prefs_;
  HeadlessDevice device_;
  HeadlessAudio audio_;
  SimulatedAdService ads_;
};

}  // namespace engine
