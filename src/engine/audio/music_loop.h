#pragma once
// The music of a screen: while its entity is on, its clip loops as the game's music track.
// Several screens may carry the same clip (the menu and the garage), and the music goes on
// unbroken between them; when the last one of a clip goes off, the first other music loop
// still on takes over, or the music stops.
//
// A loop that pauses with the game (the race music) is held while the time scale is 0 and
// goes on from where it was when the game resumes.
#include <string>

#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace engine {

class MusicLoop final : public Component {
 public:
  std::string clip;
  bool pausesWithGame = false;

  static void describe(TypeBuilder<MusicLoop>& t) {
    t.field("clip", &MusicLoop::clip).field("pausesWithGame", &MusicLoop::pausesWithGame);
  }
  void onEnable() override;
  void onFrame() override;
  void onDisable() override;

 private:
  // This loop's clip is the music now: hold it or let it go as the game's pause says.
  void follow();
};

}  // namespace engine
