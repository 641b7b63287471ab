/*
 * Runs the current screen's event list when the device's back key goes down. Three flags record
 * which screen that is; the OnClick methods change them through showing, and onFrame reads them
 * each time the key is pressed.
 */
#include "menus/back_button_action_controller.h"

#include "engine/scene/scene.h"
#include "engine/device/device.h"

namespace game {

void BackButtonActionController::describe(engine::TypeBuilder<BackButtonActionController>& t) {
  t.field("InsideMainMenu", &BackButtonActionController::InsideMainMenu)
      .field("InsideCarSelection", &BackButtonActionController::InsideCarSelection)
      .field("InsideGamePlay", &BackButtonActionController::InsideGamePlay)
      .field("FromMainMenuEvents", &BackButtonActionController::FromMainMenuEvents)
      .field("FromCarSelectionEvents", &BackButtonActionController::FromCarSelectionEvents)
      .field("FromGamePlayEvents", &BackButtonActionController::FromGamePlayEvents)
      .method("OnClick_InsideMainMenu", &BackButtonActionController::OnClick_InsideMainMenu)
      .method("OnClick_InsideCarSelection", &BackButtonActionController::OnClick_InsideCarSelection)
      .method("OnClick_InsideGamePlay", &BackButtonActionController::OnClick_InsideGamePlay);
}

void BackButtonActionController::onFrame() {
  if (!scene().device().backKeyDown()) return;
  // Each flag is read after the list before it has run: a list that moves to another screen
  // hands the same press on to that screen's list.
  if (InsideMainMenu) FromMainMenuEvents.invoke();
  // If the main menu's list calls OnClick_InsideCarSelection, this list runs in the same frame. A
  // move back to the main menu from here does not run that list, since its test has already
  // passed.
  if (InsideCarSelection) FromCarSelectionEvents.invoke();
  if (InsideGamePlay) FromGamePlayEvents.invoke();
}

// Each caller passes a single true, so entering one screen clears the other two; a flag left set
// would make one press run two screens' lists.
void BackButtonActionController::showing(bool mainMenu, bool carSelection, bool gamePlay) {
  InsideMainMenu = mainMenu;
  InsideCarSelection = carSelection;
  InsideGamePlay = gamePlay;
}

void BackButtonActionController::OnClick_InsideMainMenu() { showing(true, false, false); }
void BackButtonActionController::OnClick_InsideCarSelection() { showing(false, true, false); }
void BackButtonActionController::OnClick_InsideGamePlay() { showing(false, false, true); }

}  // namespace game
