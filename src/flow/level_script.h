#pragma once
// One level's set-up: its racers, opponents and camera rig, and the course they race on
// (racers/course.h: finish length, checkpoints, climbing stretch). It dresses the racers when
// the lobby ends, starts the opponents when the countdown ends and completes the finishing
// order when the results open.
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/events.h"
#include "racers/course.h"

namespace game {

class GameController;
class AiScript;
class PlayerScript;

class LevelScript final : public Course {
 public:
  engine::Ref<GameController> GC;
  engine::EntityRef Player;
  engine::EntityRef AIParent;
  engine::EntityRef AIP1;
  engine::EntityRef AIP2;
  engine::Ref<AiScript> AIScriptP1;
  engine::Ref<AiScript> AIScriptP2;
  engine::Ref<PlayerScript> AIP1_PlayerScript;
  engine::Ref<PlayerScript> AIP2_PlayerScript;
  engine::EntityRef CameraParent;
  engine::CustomEvents OnLevelStartEvents;
  engine::CustomEvents OnLevelCompleteEvents;

  static void describe(engine::TypeBuilder<LevelScript>& t);
  void onFirstFrame() override;
  void setCarColliderValues();
  void ChangeCameraSnap(engine::Entity* T);
  void ChangeCameraSlow(engine::Entity* T);
  void SetCar(engine::Entity* P, int CarNumber, PlayerScript* PS, float Y_Offset);
  void SetSkin(engine::Entity* P, int i);
  void SetAISkins();
  void LevelComplete();
  void FinishTheRace();
  void StartAIMovement();

  engine::Entity* playerRacer() const override { return Player.get(); }
  void playerFinished(engine::Entity* endCamera) override;

 private:
  void moveCameraTo(engine::Entity* T, float seconds);
};

}  // namespace game
