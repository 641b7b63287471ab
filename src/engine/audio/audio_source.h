#pragma once
// A sound on an entity that game code plays; the clip name is what the audio service plays.
#include <string>

#include "engine/core/component.h"
#include "engine/data/registry.h"

namespace engine {

class AudioSource final : public Component {
 public:
  std::string clip;

  static void describe(TypeBuilder<AudioSource>& t) { t.field("clip", &AudioSource::clip).method("Play", &AudioSource::Play); }
  void Play();
};

}  // namespace engine
