#include "presentation/change_parent_to_confetti.h"

#include <string>

#include "engine/core/log.h"
#include "state/game_state.h"
#include "state/race_flow.h"

namespace game {

namespace {
constexpr std::size_t kSpotHolder = 2;  // the level entity's child holding the confetti spot
constexpr std::size_t kSpot = 0;        // that holder's child the confetti sits on
}  // namespace

void ChangeParentToConfetti::describe(engine::TypeBuilder<ChangeParentToConfetti>& t) {
  t.field("GC", &ChangeParentToConfetti::GC)
      .field("MyParticles", &ChangeParentToConfetti::MyParticles)
      .method("ChangeParent", &ChangeParentToConfetti::ChangeParent);
}

void ChangeParentToConfetti::onFirstFrame() { invoke("ChangeParent", 1.0f); }

engine::Entity* ChangeParentToConfetti::anchor() {
  const std::string who = "ChangeParentToConfetti on \"" + entity().path() + "\"";
  engine::Entity* holder = GC ? GC->levelsHolder() : nullptr;
  if (!holder) {
    log().warning(who + " cannot reach the level holder (GC, LevelsParent)");
    return nullptr;
  }
  // Looked up by CurrLevel in a bonus level too: the confetti goes where that level would be.
  const int level = GameState::CurrLevel;
  // Entity::child warns with the entity and the index when a level is short of children.
  engine::Entity* levelEntity = level >= 0 ? holder->child(static_cast<std::size_t>(level)) : nullptr;
  engine::Entity* spotHolder = levelEntity ? levelEntity->child(kSpotHolder) : nullptr;
  engine::Entity* spot = spotHolder ? spotHolder->child(kSpot) : nullptr;
  if (!spot) log().warning(who + " finds no confetti spot for level " + std::to_string(level) + "; it stays put");
  return spot;
}

void ChangeParentToConfetti::ChangeParent() {
  engine::Entity* spot = anchor();
  if (!spot) return;
  entity().setParent(spot, true);
  if (MyParticles) MyParticles->setActive(true);
  else log().warning("ChangeParentToConfetti on \"" + entity().path() + "\" has no particles (MyParticles) to start");
  entity().setLocalPosition(engine::Vec3(0.0f));
  entity().setLocalEuler(engine::Vec3(0.0f));
}

}  // namespace game
