#pragma once
// The player's settings: sound, music, vibration and ghost runs, each on or off. They live in
// the saved progress under "SoundOn", "MusicOn", "VibrationOn" and "GhostsOn" (1 on, 0 off; a
// missing key is on); the first three are handed to the audio and the device at every scene
// load, so a restart keeps them, and a solo race reads the last when it starts.
// The settings screen's toggles call the Toggle... methods; each change is saved at once.
#include <string>

#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace engine {
class Text;
}

namespace game {

class GameSettings final : public engine::Component {
 public:
  // The toggles' labels: "Sound: On", "Music: Off", ...
  engine::Ref<engine::Text> SoundLabel;
  engine::Ref<engine::Text> MusicLabel;
  engine::Ref<engine::Text> VibrationLabel;
  engine::Ref<engine::Text> GhostsLabel;

  static void describe(engine::TypeBuilder<GameSettings>& t);
  void onWake() override;

  void ToggleSound();
  void ToggleMusic();
  void ToggleVibration();
  void ToggleGhosts();

 private:
  // The stored setting; a value other than 0 or 1 is reported and read as on.
  bool isOn(const char* key) const;
  void toggle(const char* key);
  // Hands every setting to the audio and the device and writes the labels.
  void apply();
};

}  // namespace game
