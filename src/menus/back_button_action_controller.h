#pragma once
// The device back key: fires the event list of the screen that is showing. The three flags say
// which screen that is; the OnClick_ operations, called by the menus' buttons, keep one of them
// true.
#include "engine/objects/component.h"
#include "engine/data/events.h"

namespace game {

class BackButtonActionController final : public engine::Component {
 public:
  bool InsideMainMenu = true;
  bool InsideCarSelection = false;
  bool InsideGamePlay = false;
  engine::CustomEvents FromMainMenuEvents;
  engine::CustomEvents FromCarSelectionEvents;
  engine::CustomEvents FromGamePlayEvents;

  static void describe(engine::TypeBuilder<BackButtonActionController>& t);

  void onFrame() override;
  void OnClick_InsideMainMenu();
  void OnClick_InsideCarSelection();
  void OnClick_InsideGamePlay();

 private:
  void showing(bool mainMenu, bool carSelection, bool gamePlay);
};

}  // namespace game
