/*
 * Keeps four on/off switches in the saved preferences and pushes them out to the audio, the device
 * and the labels. Each public toggle passes its key to toggle(), which stores the flipped value
 * and then runs apply(); onWake() runs the same apply() without writing. The component caches no
 * setting: apply() reads each one back from the preferences.
 */
#include "menus/game_settings.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/device/device.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/text.h"
#include "state/saved_progress.h"

namespace game {

namespace {

void label(const engine::Ref<engine::Text>& text, const char* what, bool on) {
  // A label left unset is skipped, so a screen lacking one still gets its settings applied.
  if (engine::Text* t = text.get()) t->setText(std::string(what) + (on ? ": On" : ": Off"));
}

}  // namespace

void GameSettings::describe(engine::TypeBuilder<GameSettings>& t) {
  t.field("SoundLabel", &GameSettings::SoundLabel)
      .field("MusicLabel", &GameSettings::MusicLabel)
      .field("VibrationLabel", &GameSettings::VibrationLabel)
      .field("GhostsLabel", &GameSettings::GhostsLabel)
      .method("ToggleSound", &GameSettings::ToggleSound)
      .method("ToggleMusic", &GameSettings::ToggleMusic)
      .method("ToggleVibration", &GameSettings::ToggleVibration)
      .method("ToggleGhosts", &GameSettings::ToggleGhosts);
}

void GameSettings::onWake() { apply(); }

void GameSettings::ToggleSound() { toggle(progress::kSoundOn); }
void GameSettings::ToggleMusic() { toggle(progress::kMusicOn); }
void GameSettings::ToggleVibration() { toggle(progress::kVibrationOn); }
void GameSettings::ToggleGhosts() { toggle(progress::kGhostsOn); }

bool GameSettings::isOn(const char* key) const {
  const int value = scene().prefs().getInt(key, 1);
  if (value != 0 && value != 1)
    log().warning(std::string("Saved setting \"") + key + "\" is " + std::to_string(value) + ", not 0 or 1; taken as on");
  return value != 0;
}

void GameSettings::toggle(const char* key) {
  engine::Preferences& prefs = scene().prefs();
  // A stray value such as 7 reads as on, so the first toggle stores 0 and later ones alternate
  // between 1 and 0.
  prefs.setInt(key, isOn(key) ? 0 : 1);
  prefs.save();
  // Has to follow setInt, because apply() reads the stored value; run earlier, it would hand out
  // the old setting.
  apply();
}

void GameSettings::apply() {
  const bool sound = isOn(progress::kSoundOn);
  const bool music = isOn(progress::kMusicOn);
  const bool vibration = isOn(progress::kVibrationOn);
  scene().audio().setSoundOn(sound);
  scene().audio().setMusicOn(music);
  scene().device().setVibrationOn(vibration);
  label(SoundLabel, "Sound", sound);
  label(MusicLabel, "Music", music);
  label(VibrationLabel, "Vibration", vibration);
  // The ghost run reads its switch itself, when a solo race starts.
  label(GhostsLabel, "Ghost runs", isOn(progress::kGhostsOn));
}

}  // namespace game
