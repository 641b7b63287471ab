/*
 * Runs one level's racers: it dresses them, fits their collision boxes, starts the opponents,
 * moves the camera and closes the finishing order. GameController drives it through
 * currentLevel(), calling SetAISkins when the search completes, StartAIMovement after the
 * countdown and FinishTheRace when the results are shown. In return the level reads the
 * controller's catalogue, UseCars and MultiPlayerMode through GC, and the static P2Skin, P3Skin
 * and GameMode. The opponents' choices must therefore be stored before SetAISkins runs.
 */
#include "flow/level_script.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/preferences.h"
#include "flow/game_controller.h"
#include "garage/catalogue_lookup.h"
#include "racers/ai_script.h"
#include "racers/car_player_script.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"
#include "state/saved_progress.h"

namespace game {

namespace {
// The collision box every racer gets, in its owner's local units.
const engine::Vec3 kRacerBoxCenter(-0.5225559f, 0.004001783f, 0.898291f);
const engine::Vec3 kRacerBoxSize(0.685111f, 0.9452687f, 1.675621f);
// Taken off TotalLength once, in onFirstFrame: a level length of 100 becomes 99.6.
constexpr float kFinishLineAllowance = 0.4f;
}  // namespace

// "setCarColliderValues" is also the string onFirstFrame passes to invoke, so the two must stay
// the same.
void LevelScript::describe(engine::TypeBuilder<LevelScript>& t) {
  t.field("GC", &LevelScript::GC)
      .field("Player", &LevelScript::Player)
      .field("AIParent", &LevelScript::AIParent)
      .field("AIP1", &LevelScript::AIP1)
      .field("AIP2", &LevelScript::AIP2)
      .field("AIScriptP1", &LevelScript::AIScriptP1)
      .field("AIScriptP2", &LevelScript::AIScriptP2)
      .field("AIP1_PlayerScript", &LevelScript::AIP1_PlayerScript)
      .field("AIP2_PlayerScript", &LevelScript::AIP2_PlayerScript)
      .field("CameraParent", &LevelScript::CameraParent)
      .field("TotalLength", &LevelScript::TotalLength)
      .field("Checkpoints", &LevelScript::Checkpoints)
      .field("LevelClimb", &LevelScript::LevelClimb)
      .field("ClimbStartPoint", &LevelScript::ClimbStartPoint)
      .field("ClimbEndPoint", &LevelScript::ClimbEndPoint)
      .field("OnLevelStartEvents", &LevelScript::OnLevelStartEvents)
      .field("OnLevelCompleteEvents", &LevelScript::OnLevelCompleteEvents)
      .method("setCarColliderValues", &LevelScript::setCarColliderValues)
      .method("ChangeCameraSnap", &LevelScript::ChangeCameraSnap)
      .method("ChangeCameraSlow", &LevelScript::ChangeCameraSlow)
      .method("SetAISkins", &LevelScript::SetAISkins)
      .method("LevelComplete", &LevelScript::LevelComplete)
      .method("SetCareWalkTrue", &LevelScript::SetCareWalkTrue)
      .method("SetCareWalkFalse", &LevelScript::SetCareWalkFalse)
      .method("FinishTheRace", &LevelScript::FinishTheRace)
      .method("StartAIMovement", &LevelScript::StartAIMovement);
}

// Gives the controller this level's player, which Player_Move, Player_Stop and LevelFail act on;
// until then those calls find no racer unless Player was set elsewhere. The collision boxes follow
// one second later.
void LevelScript::onFirstFrame() {
  OnLevelStartEvents.invoke();
  if (GC) GC->Player = Player.get();
  invoke("setCarColliderValues", 1.0f);
  TotalLength -= kFinishLineAllowance;
}

// The box sits on the player's first child, but for an opponent on the parent of its anchor. A
// racer without one is logged and skipped, and the others are still fitted.
void LevelScript::setCarColliderValues() {
  engine::Entity* owners[] = {Player && Player->childCount() > 0 ? Player->child(0) : nullptr,
                              AIP1 ? AIP1->parent() : nullptr, AIP2 ? AIP2->parent() : nullptr};
  for (engine::Entity* e : owners) {
    auto* box = e ? e->get<engine::BoxCollider>() : nullptr;
    if (!box) {
      log().warning("A racer of level \"" + entity().name() + "\" has no collision box to fit");
      continue;
    }
    box->setCenter(kRacerBoxCenter);
    box->setSize(kRacerBoxSize);
  }
}

// The target position is read once, when the tween starts. The rig then becomes a child of T, so
// it follows T afterwards.
void LevelScript::moveCameraTo(engine::Entity* T, float seconds) {
  engine::Entity* rig = CameraParent.get();
  if (!rig || !T) return;
  scene().tweens().moveWorld(*rig, T->position(), seconds);
  rig->setParent(T, true);
}

void LevelScript::ChangeCameraSnap(engine::Entity* T) { moveCameraTo(T, 0.1f); }
void LevelScript::ChangeCameraSlow(engine::Entity* T) { moveCameraTo(T, 1.5f); }

// Puts the car beside the anchor P, under the same parent, and does not make it a child of P. The
// racer's CPS is pointed at the new instance before SetRagdollOff is called, and the height offset
// is stored in Y_OffSet as well as applied to the position. If the controller, catalogue, anchor,
// racer or car is missing, nothing is created.
void LevelScript::SetCar(engine::Entity* P, int CarNumber, PlayerScript* PS, float Y_Offset) {
  if (!GC || !GC->Skins || !P || !PS) return;
  const MyCars* car = carOrFirst(*GC->Skins, CarNumber, log());
  if (!car) return;
  engine::Entity* instance = scene().instantiate(car->CarPrefab, P->parent());
  if (!instance) return;
  instance->setLocalEuler({0.0f, 0.0f, 90.0f});
  instance->setLocalPosition({0.0f, Y_Offset, 1.0f});
  instance->setActive(true);
  PS->Y_OffSet = Y_Offset;
  PS->CPS = instance->get<CarPlayerScript>();
  PS->SetRagdollOff(Y_Offset);
}

void LevelScript::SetSkin(engine::Entity* P, int i) {
  if (!GC || !GC->Skins) return;
  if (const MyChar* skin = skinOrFirst(*GC->Skins, i, log())) dressWithSkin(P, *skin, log());
}

// Dresses the player only when cars are in use, from the saved selection, and the opponents in
// both cases. Each call with cars instantiates new instances and does not remove earlier ones, so
// it is meant to run once per level.
void LevelScript::SetAISkins() {
  if (!GC || !GC->Skins) {
    log().warning("Level \"" + entity().name() + "\" has no game controller catalogue to dress its racers");
    return;
  }
  const Characters& catalogue = *GC->Skins;
  auto* p1 = AIP1_PlayerScript.get();
  auto* p2 = AIP2_PlayerScript.get();
  if (GC->UseCars) {
    auto* player = Player ? Player->get<PlayerScript>() : nullptr;
    if (player) {
      const int carId = scene().prefs().getInt(progress::kCurrentSelectedCar, 0);
      SetCar(player->Human.get(), carId, player, 0.0f);
    }
  }
  // Opponent 1 then opponent 2, each with the lobby's choice for it and its seat's height.
  struct Seat {
    engine::Entity* anchor;
    int choice;
    PlayerScript* racer;
    float yOffset;
  };
  // The height belongs to the seat and not to the car: the same catalogue entry sits at 0.5 in the
  // first seat and at -0.25 in the second.
  for (const Seat& seat : {Seat{AIP1.get(), GameController::P2Skin, p1, 0.5f},
                           Seat{AIP2.get(), GameController::P3Skin, p2, -0.25f}}) {
    if (GC->UseCars) SetCar(seat.anchor, seat.choice, seat.racer, seat.yOffset);
    else SetSkin(seat.anchor, seat.choice);
    // A skin can be put on an anchor that has no racer, but a name needs a racer to hold it.
    if (!seat.racer) continue;
    if (GC->UseCars) {
      if (const MyCars* car = carOrFirst(catalogue, seat.choice, log())) seat.racer->Name = car->name;
    } else if (const MyChar* skin = skinOrFirst(catalogue, seat.choice, log())) {
      seat.racer->Name = skin->name;
    }
  }
  // Game mode 0 is raced without opponents. The two children are switched off and not their
  // parent, so when StartAIMovement later activates AIParent they stay off.
  if (GameController::GameMode == 0) {
    engine::Entity* ai = entity().findChild("AI");
    if (!ai || ai->childCount() < 2) {
      log().warning("Level \"" + entity().name() + "\" has no \"AI\" child with two opponents to switch off");
      return;
    }
    ai->child(0)->setActive(false);
    ai->child(1)->setActive(false);
  }
}

void LevelScript::LevelComplete() { OnLevelCompleteEvents.invoke(); }

// Fires the level's own completion events, then glides the camera to endCamera over 1.5 s.
void LevelScript::playerFinished(engine::Entity* endCamera) {
  LevelComplete();
  ChangeCameraSlow(endCamera);
}

// Completes the finishing order for racers still on the track. The player is handled first, then
// the opponents from the farthest along to the least: with 120 against 95 travelled, the one at
// 120 goes first. A racer without a path follower counts as 0.
void LevelScript::FinishTheRace() {
  if (auto* player = Player ? Player->get<PlayerScript>() : nullptr) player->FinishRaceNow();
  auto* p1 = AIP1_PlayerScript.get();
  auto* p2 = AIP2_PlayerScript.get();
  auto distanceOf = [](PlayerScript* racer) { return racer && racer->PF ? racer->PF->distanceTravelled : 0.0f; };
  // Opponents switched off, directly or through a parent, stay out of the order; this covers game
  // mode 0 and MultiPlayerMode 1.
  auto appendIfActive = [](PlayerScript* racer) {
    if (racer && racer->entity().activeInHierarchy()) racer->FinishRaceNow();
  };
  const float d1 = distanceOf(p1);
  const float d2 = distanceOf(p2);
  if (d1 > d2) {
    appendIfActive(p1);
    appendIfActive(p2);
  } else if (d1 < d2) {
    appendIfActive(p2);
    appendIfActive(p1);
  }
}

// Mode 1 switches the opponents off, mode 2 starts only the first, and other values start both.
// Without a controller the level behaves as in mode 2.
void LevelScript::StartAIMovement() {
  const int mode = GC ? GC->MultiPlayerMode : 2;
  if (mode == 1) {
    if (AIParent) AIParent->setActive(false);
    return;
  }
  if (AIParent) AIParent->setActive(true);
  if (AIScriptP1) AIScriptP1->AIGameStart();
  if (mode != 2 && AIScriptP2) AIScriptP2->AIGameStart();
}

}  // namespace game
