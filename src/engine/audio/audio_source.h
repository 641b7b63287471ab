#pragma once
// A sound on an entity that game code plays; the clip name is what the audio service plays.
//
// A source with a range is heard from the main camera (the listener): at full volume next to
// it, fading linearly to nothing at `range`, so a hammer slamming at the far end of the track
// stays quiet. Range 0 is heard the same everywhere (menu clicks, jingles).
#include <string>

#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace engine {

class AudioSource final : public Component {
 public:
  std::string clip;
  float volume = 1.0f;  // 0 to 1
  float range = 0.0f;   // world units; 0: not placed in the world

  static void describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("range", &AudioSource::range)
        .method("Play", &AudioSource::Play);
  }
  void Play();
  // The volume the listener hears it at now.
  float heardVolume() const;
};

}  // namespace engine
