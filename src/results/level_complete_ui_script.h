#pragma once
// The results screen: finishing order, next race or retry, the fade, the animated level text
// and one to three stars by how often the player was knocked over. It opens once per scene,
// when the race end switches its entity on, and goes with the scene when the player leaves.
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"
#include "engine/sched/routine.h"

namespace engine {
class Text;
class RichText;
class Animator;
class UiGroup;
}  // namespace engine

namespace game {

class RaceFlow;

class LevelCompleteUIScript final : public engine::Component {
 public:
  engine::Ref<RaceFlow> GC;
  // Opponents' names, appended by the lobby after the entries the scene data holds.
  std::vector<std::string> Names;
  engine::EntityRef TwoPlayers;
  engine::Ref<engine::Text> TwoPMode_NameA;
  engine::Ref<engine::Text> TwoPMode_NameB;
  engine::EntityRef ThreePlayers;
  engine::Ref<engine::Text> ThreePMode_NameA;
  engine::Ref<engine::Text> ThreePMode_NameB;
  engine::Ref<engine::Text> ThreePMode_NameC;
  engine::Ref<engine::RichText> NameA;
  engine::Ref<engine::RichText> NameB;
  engine::Ref<engine::RichText> NameC;
  engine::EntityRef NextRaceButton;
  engine::Ref<engine::Text> CurrentLevel;
  engine::Ref<engine::Text> NextLevel;
  engine::EntityRef NextRaceBtn;
  engine::EntityRef RetryBtn;
  engine::Ref<engine::Animator> LevelLoadingBar;
  engine::Ref<engine::RichText> CoinsEarned;
  engine::Ref<engine::RichText> LevelNumberCompleted;
  engine::Ref<engine::UiGroup> CG;
  std::vector<engine::EntityRef> Stars;

  static void describe(engine::TypeBuilder<LevelCompleteUIScript>& t);

  // The opening sequence.
  void onEnable() override;
  // Fills the names and picks next race or retry.
  void SetUI();
  void EnableNextRaceButton();
  void ShowLevelNumeberAnimatedText();
  engine::Routine UIAlphaIncrease();
  engine::Routine ShowAnimatedEffect();
  engine::Routine ShowStars();

 private:
  bool bonusLevelRunning() const;

  // One wait shared by every step of the fade.
  engine::WaitSeconds xx{0.05f};
};

}  // namespace game
