/*
 * Runs the results screen as timed routines that start when its entity is switched on. onEnable
 * hides the next race button, has the names and buttons set from the race session, then lets the
 * fade, the typed level text and the stars run side by side, each at its own pace. The finishing
 * order and the crash count are read as the screen opens, so the race must have recorded them by
 * then. Scene references may be unassigned and are checked before use.
 */
#include "results/level_complete_ui_script.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "state/game_state.h"
#include "state/race_flow.h"

namespace game {

namespace {

// The racer name the player's own racer carries; the results compare it exactly.
constexpr const char* kPlayerName = "Player";
constexpr float kNextRaceButtonDelay = 1.0f;
constexpr float kFadeStep = 0.05f;
constexpr float kLevelTextDelay = 1.0f;
constexpr float kLevelTextCharacterSeconds = 0.1f;
constexpr float kStarSeconds = 0.75f;

// Widgets are scene data; one left unassigned simply stays as it is.
void setActive(const engine::EntityRef& entity, bool on) {
  if (engine::Entity* e = entity.get()) e->setActive(on);
}

// A template because some labels are Text and others RichText.
template <class Label>
void write(const engine::Ref<Label>& label, const std::string& text) {
  if (Label* l = label.get()) l->setText(text);
}

// Fewer crashes, more stars; a bonus level always earns all three.
int starsEarned(int crashes, bool bonusLevel) {
  // No crashes give three stars, one or two crashes give two, and three or more still give one.
  if (crashes == 0 || bonusLevel) return 3;
  return crashes <= 2 ? 2 : 1;
}

}  // namespace

void LevelCompleteUIScript::describe(engine::TypeBuilder<LevelCompleteUIScript>& t) {
  // startRoutine and invoke below find members by these strings, so renaming one means changing
  // both places.
  t.field("GC", &LevelCompleteUIScript::GC)
      .field("Names", &LevelCompleteUIScript::Names)
      .field("TwoPlayers", &LevelCompleteUIScript::TwoPlayers)
      .field("TwoPMode_NameA", &LevelCompleteUIScript::TwoPMode_NameA)
      .field("TwoPMode_NameB", &LevelCompleteUIScript::TwoPMode_NameB)
      .field("ThreePlayers", &LevelCompleteUIScript::ThreePlayers)
      .field("ThreePMode_NameA", &LevelCompleteUIScript::ThreePMode_NameA)
      .field("ThreePMode_NameB", &LevelCompleteUIScript::ThreePMode_NameB)
      .field("ThreePMode_NameC", &LevelCompleteUIScript::ThreePMode_NameC)
      .field("NameA", &LevelCompleteUIScript::NameA)
      .field("NameB", &LevelCompleteUIScript::NameB)
      .field("NameC", &LevelCompleteUIScript::NameC)
      .field("NextRaceButton", &LevelCompleteUIScript::NextRaceButton)
      .field("CurrentLevel", &LevelCompleteUIScript::CurrentLevel)
      .field("NextLevel", &LevelCompleteUIScript::NextLevel)
      .field("NextRaceBtn", &LevelCompleteUIScript::NextRaceBtn)
      .field("RetryBtn", &LevelCompleteUIScript::RetryBtn)
      .field("LevelLoadingBar", &LevelCompleteUIScript::LevelLoadingBar)
      .field("CoinsEarned", &LevelCompleteUIScript::CoinsEarned)
      .field("LevelNumberCompleted", &LevelCompleteUIScript::LevelNumberCompleted)
      .field("CG", &LevelCompleteUIScript::CG)
      // The stars routine shows up to three; a screen with fewer is broken content.
      .field("Stars", &LevelCompleteUIScript::Stars)
      .minCount(3)
      .method("SetUI", &LevelCompleteUIScript::SetUI)
      .method("EnableNextRaceButton", &LevelCompleteUIScript::EnableNextRaceButton)
      .method("ShowLevelNumeberAnimatedText", &LevelCompleteUIScript::ShowLevelNumeberAnimatedText)
      .routine("UIAlphaIncrease", &LevelCompleteUIScript::UIAlphaIncrease)
      .routine("ShowAnimatedEffect", &LevelCompleteUIScript::ShowAnimatedEffect)
      .routine("ShowStars", &LevelCompleteUIScript::ShowStars);
}

void LevelCompleteUIScript::onEnable() {
  startRoutine("UIAlphaIncrease");
  setActive(NextRaceButton, false);
  SetUI();
  // NextRaceButton is held back for a second whatever the result, while SetUI has already chosen
  // between NextRaceBtn and RetryBtn.
  invoke("EnableNextRaceButton", kNextRaceButtonDelay);
  // The fade's first step has already raised the alpha; the screen still starts invisible.
  if (CG) CG->alpha = 0.0f;
  ShowLevelNumeberAnimatedText();
  startRoutine("ShowStars");
}

void LevelCompleteUIScript::SetUI() {
  if (GameState::GameMode != 0 && !GameState::BonusLevelStatic) {
    // The lobby appends only the opponents it drew (none in the two-racer lobby), so show
    // only the entries that are there and leave the other labels as authored.
    if (Names.size() > 1) write(NameB, Names[1]);
    if (Names.size() > 2) write(NameC, Names[2]);
  }
  const std::vector<std::string>& order = RaceSession::current().finishingOrder;
  // A layout is switched on for exactly two or three finishers. With any other number both stay as
  // they were, and the buttons below are still set.
  if (order.size() == 2) {
    setActive(TwoPlayers, true);
    write(NameA, order[0]);
    // The two-racer layout shows the runner-up in the third-place label.
    write(NameC, order[1]);
    write(TwoPMode_NameA, order[0]);
    write(TwoPMode_NameB, order[1]);
  }
  if (order.size() == 3) {
    setActive(ThreePlayers, true);
    write(NameA, order[0]);
    write(NameB, order[1]);
    write(NameC, order[2]);
  }
  // front() on an empty vector is undefined, so emptiness is tested first. No finishers counts as
  // not won and offers the retry.
  const bool playerWon = !order.empty() && order.front() == kPlayerName;
  setActive(NextRaceBtn, playerWon);
  setActive(RetryBtn, !playerWon);
  if (engine::Animator* bar = LevelLoadingBar.get()) bar->setEnabled(playerWon);
}

void LevelCompleteUIScript::EnableNextRaceButton() { setActive(NextRaceButton, true); }

void LevelCompleteUIScript::ShowLevelNumeberAnimatedText() {
  // The routine appends to the text the label holds, so the label has to be set before it starts.
  write(LevelNumberCompleted, "");
  startRoutine("ShowAnimatedEffect");
}

engine::Routine LevelCompleteUIScript::UIAlphaIncrease() {
  // CG is tested again after each wait because the group may have gone meanwhile. Steps of 0.05
  // every 0.05 seconds take the fade from 0 to full in about a second.
  while (CG && CG->alpha <= 1.0f) {
    CG->alpha += kFadeStep;
    co_await xx;
  }
}

engine::Routine LevelCompleteUIScript::ShowAnimatedEffect() {
  // The whole text is built before the first wait, so a later change to CurrentLevel does not
  // show. Level 5 gives "Level 5 Completed ", 18 characters, typed over about 1.8 seconds once the
  // delay has passed.
  const std::string levelNumber = CurrentLevel ? CurrentLevel->text() : std::string();
  const std::string text =
      GameState::BonusLevelStatic ? std::string("Bonus Level ") : "Level " + levelNumber + " Completed ";
  co_await engine::WaitSeconds{kLevelTextDelay};
  for (char c : text) {
    if (engine::RichText* label = LevelNumberCompleted.get()) label->setText(label->text() + c);
    co_await engine::WaitSeconds{kLevelTextCharacterSeconds};
  }
}

engine::Routine LevelCompleteUIScript::ShowStars() {
  log().info("Player Crashe: " + std::to_string(GameState::PlayerCrashes));
  const int earned = starsEarned(GameState::PlayerCrashes, bonusLevelRunning());
  // Taking the smaller count keeps the index inside Stars. With two earned, they appear about 0.75
  // and 1.5 seconds after the routine starts.
  const std::size_t count = std::min(static_cast<std::size_t>(earned), Stars.size());
  co_await engine::WaitSeconds{kStarSeconds};
  for (std::size_t i = 0; i < count; ++i) {
    setActive(Stars[i], true);
    co_await engine::WaitSeconds{kStarSeconds};
  }
}

bool LevelCompleteUIScript::bonusLevelRunning() const {
  // Without a flow the race is treated as a normal one, so the crash count decides the stars.
  if (RaceFlow* gc = GC.get()) return gc->playingBonusLevel();
  log().info("GC Not Assigned");
  return false;
}

}  // namespace game
