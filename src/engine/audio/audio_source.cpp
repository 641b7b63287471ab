#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/core/scene.h"

namespace engine {

void AudioSource::Play() {
  if (Audio* a = scene().services().audio) a->play(clip);
}

}  // namespace engine
