#pragma once
// Menu pieces that show or hide themselves at their first frame according to the game state:
// whether the start menu is wanted, whether a bonus level or the solo mode is running. A piece
// switched on later in the scene acts at that later first frame, with the state of that moment.
#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"

namespace game {

// Hides the start menu once a game mode has been chosen. `MainMenu` names the menu behind the
// start menu; the scene may set it, nothing here reads it.
class ShowStartMenuOrNot final : public engine::Component {
 public:
  engine::EntityRef MainMenu;

  static void describe(engine::TypeBuilder<ShowStartMenuOrNot>& t);
  void onFirstFrame() override;
};

// Keeps the main menu on once a game mode has been chosen. It acts at its own first frame,
// which runs only while its entity is on, so it never changes what shows.
class ShowMainMenuOrNot final : public engine::Component {
 public:
  void onFirstFrame() override;
};

// Makes the widget group on its entity fully opaque.
class ShowCanvasOnStart final : public engine::Component {
 public:
  void onFirstFrame() override;
};

// Hides what belongs to a normal race against opponents: off in bonus levels and in solo mode.
class TurnOffIfBonusLevel final : public engine::Component {
 public:
  void onFirstFrame() override;
};

// Shows the single-player image in bonus levels and in solo mode; the same condition under
// which TurnOffIfBonusLevel hides its entity.
class TurnOnSinglePlayer final : public engine::Component {
 public:
  engine::EntityRef img;

  static void describe(engine::TypeBuilder<TurnOnSinglePlayer>& t);
  void onFirstFrame() override;
};

}  // namespace game
