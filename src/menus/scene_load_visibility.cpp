/*
 * Each piece reads the static GameState fields in its first-frame hook and makes one switch from
 * them. GameState must therefore be set before that frame, since no piece here looks again or
 * undoes its switch. When a condition does not hold, the entity keeps the state the scene gave it.
 */
#include "menus/scene_load_visibility.h"

#include "engine/core/log.h"
#include "engine/ui/ui_group.h"
#include "state/game_state.h"

namespace game {

namespace {
constexpr int kSoloMode = 0;
}  // namespace

void ShowStartMenuOrNot::describe(engine::TypeBuilder<ShowStartMenuOrNot>& t) {
  t.field("MainMenu", &ShowStartMenuOrNot::MainMenu);
}

void ShowStartMenuOrNot::onFirstFrame() {
  if (!GameState::StartMenu) entity().setActive(false);
}

void ShowMainMenuOrNot::onFirstFrame() {
  if (!GameState::StartMenu) entity().setActive(true);
}

void ShowCanvasOnStart::onFirstFrame() {
  if (auto* group = entity().get<engine::UiGroup>()) group->alpha = 1.0f;
  else log().warning("ShowCanvasOnStart on \"" + entity().path() + "\" has no UiGroup to show");
}

void TurnOffIfBonusLevel::onFirstFrame() {
  // Either condition is enough: a bonus level hides the entity whatever GameMode is.
  if (GameState::BonusLevelStatic || GameState::GameMode == kSoloMode) entity().setActive(false);
}

void TurnOnSinglePlayer::describe(engine::TypeBuilder<TurnOnSinglePlayer>& t) {
  t.field("img", &TurnOnSinglePlayer::img);
}

void TurnOnSinglePlayer::onFirstFrame() {
  if (!img) {
    log().warning("TurnOnSinglePlayer on \"" + entity().path() + "\" has no img to show");
    return;
  }
  // The two tests are independent; when both hold, the second call just repeats the first.
  if (GameState::BonusLevelStatic) img->setActive(true);
  if (GameState::GameMode == kSoloMode) img->setActive(true);
}

}  // namespace game
