/*
 * Plays a clip at a volume worked out once, when it starts, from the main camera's distance.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/objects/entity.h"
#include "engine/scene/scene.h"
#include "engine/render/camera.h"

namespace engine {

void AudioSource::Play() {
  scene().audio().play(clip, heardVolume());
}

float AudioSource::heardVolume() const {
  const float v = std::clamp(volume, 0.0f, 1.0f);
  if (range <= 0.0f) return v;
  const Camera* listener = Camera::main(scene());
  if (!listener) return v;
  const float distance = glm::length(listener->entity().position() - entity().position());
  // With range 20, distance 5 leaves 0.75 of v; beyond 20 the max holds it at 0.
  return v * std::max(0.0f, 1.0f - distance / range);
}

}  // namespace engine
