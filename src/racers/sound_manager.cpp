/*
 * Plays the assigned collision sound, or logs a warning naming the entity when there is none.
 */
#include "racers/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/objects/entity.h"
#include "engine/core/log.h"

namespace game {

void SoundManager::describe(engine::TypeBuilder<SoundManager>& t) {
  t.field("CarCollision", &SoundManager::CarCollision).method("PlayCarCollision", &SoundManager::PlayCarCollision);
}

void SoundManager::PlayCarCollision() {
  if (engine::AudioSource* sound = CarCollision.get()) {
    sound->Play();
    return;
  }
  // The flag keeps this to one warning per component, so repeated crashes do not fill the log.
  if (!reportedMissingSound_) {
    reportedMissingSound_ = true;
    log().warning("SoundManager on \"" + entity().name() + "\" has no CarCollision sound to play");
  }
}

}  // namespace game
