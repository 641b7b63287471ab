/*
 * Carries one racer's state through a race. Each physics step reads the follower's distance and
 * from it fills the slider, starts or ends climbing and detects arrival. Driving orders, zones and
 * hits change fields such as Driving, CanMove and CareWalk, then call applyMotion, which turns
 * them together into the follower's speed; a field changed without that call leaves the old speed
 * in force. A hit runs as a chain of delayed calls: OnPlayerGetHit drops the racer,
 * ResetPlayerToLastCheckPoint rebuilds it further back, and ResetPlayerPos recentres the figure.
 */
#include "racers/player_script.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/device/device.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "racers/car_player_script.h"
#include "racers/course.h"
#include "racers/helper_script.h"
#include "racers/path_follower.h"
#include "racers/racer_motion.h"
#include "racers/sound_manager.h"
#include "state/game_state.h"
#include "state/race_flow.h"

namespace game {

namespace {
constexpr float kHitResetDelay = 1.0f;
// Counted from the checkpoint reset, not from the hit, so the figure is recentred about 1.1 s
// after the racer was struck.
constexpr float kFigureResetDelay = 0.1f;
constexpr float kClimbEndTweenSeconds = 0.1f;
constexpr float kClimbStartTweenSeconds = 0.5f;
// The figure's pose on the car when it is not climbing.
const engine::Vec3 kFigureSeatEuler(0.0f, 0.0f, 90.0f);
constexpr int kDanceCount = 4;
const std::string kPlayerLabel = "You";

// An on-foot body part falling loose (collider on, driven by physics) or held in place.
void setBodyPartLoose(engine::Entity& part, bool loose) {
  if (auto* collider = part.get<engine::Collider>()) collider->setEnabled(loose);
  if (auto* body = part.get<engine::RigidBody>()) {
    body->setKinematic(!loose);
    // Gravity is switched off when the parts are gathered up and left alone when they fall.
    if (!loose) body->setUseGravity(false);
  }
}

// The last checkpoint in the level's order that lies strictly behind distance d, or the start.
float checkpointBehind(const std::vector<float>& checkpoints, float d) {
  float c = 0.0f;
  // The whole list is walked and the last match wins. With checkpoints 10, 30, 50 a distance of 42
  // gives 30, a distance of exactly 30 gives 10, and 5 gives 0. The list has to be in ascending
  // order: 30, 10 with distance 42 would give 10.
  for (float v : checkpoints)
    if (v < d) c = v;
  return c;
}
}  // namespace

void PlayerScript::describe(engine::TypeBuilder<PlayerScript>& t) {
  // Y_OffSet is not content: the level sets it when it seats the car.
  t.field("MainPlayer", &PlayerScript::MainPlayer)
      .field("isCar", &PlayerScript::isCar)
      .field("CPS", &PlayerScript::CPS)
      .field("GC", &PlayerScript::GC)
      .field("LevelParentScript", &PlayerScript::LevelParentScript)
      .field("Name", &PlayerScript::Name)
      .field("Human", &PlayerScript::Human)
      .field("Anim", &PlayerScript::Anim)
      .field("PF", &PlayerScript::PF)
      .field("RagdollObjects", &PlayerScript::RagdollObjects)
      .field("CanMove", &PlayerScript::CanMove)
      .field("RaceFinished", &PlayerScript::RaceFinished)
      .field("CareWalk", &PlayerScript::CareWalk)
      .field("CareWalkString", &PlayerScript::CareWalkString)
      .field("LevelEndCam", &PlayerScript::LevelEndCam)
      .field("AssignedSlider", &PlayerScript::AssignedSlider)
      .field("Climbing", &PlayerScript::Climbing)
      .field("ClimbingOffset", &PlayerScript::ClimbingOffset)
      .field("OnPlayerRespawnEvents", &PlayerScript::OnPlayerRespawnEvents)
      .method("OnPlayerGetHit", &PlayerScript::OnPlayerGetHit)
      .method("SetRagdollOn", &PlayerScript::SetRagdollOn)
      .method("SetRagdollOff", &PlayerScript::SetRagdollOff)
      .method("ResetPlayerToLastCheckPoint", &PlayerScript::ResetPlayerToLastCheckPoint)
      .method("ResetPlayerPos", &PlayerScript::ResetPlayerPos)
      .method("setCareWalkTrue", &PlayerScript::setCareWalkTrue)
      .method("setCareWalkFalse", &PlayerScript::setCareWalkFalse)
      .method("StartRun", &PlayerScript::StartRun)
      .method("StopRun", &PlayerScript::StopRun)
      .method("Dance", &PlayerScript::Dance)
      .method("FinishRaceNow", &PlayerScript::FinishRaceNow);
}

// ---- first frame and the race ----

void PlayerScript::onFirstFrame() {
  // The level is reached by two references: LS, found among the parents, supplies the length and
  // the finish, while LevelParentScript, set in the scene data, supplies the climb and the
  // checkpoints.
  LS = entity().getInParent<Course>();
  // Overrides whatever the scene data says, so SetRagdollOn and SetRagdollOff take their car
  // branch unless something clears the flag later.
  isCar = true;
  // Copied once as the scale of the slider; the arrival test reads the level's length afresh.
  // Without a level it stays 0 and the slider shows 0.
  if (LS) TotalDistance = LS->TotalLength;
  if (Human)
    if (engine::Entity* skin = Human->findChild("HumanSkin"))
      if (auto* figure = skin->get<engine::Renderer>()) figure->setEnabled(false);
  reportMissingSetup();
}

void PlayerScript::reportMissingSetup() {
  std::string missing;
  // Gathers the gaps into one warning: a racer without PF and Anim is reported once, with "PF,
  // Anim" in the list.
  auto need = [&missing](bool present, const char* what) {
    if (present) return;
    if (!missing.empty()) missing += ", ";
    missing += what;
  };
  need(static_cast<bool>(PF), "PF");
  need(static_cast<bool>(GC), "GC");
  need(static_cast<bool>(LevelParentScript), "LevelParentScript");
  need(static_cast<bool>(LS), "a LevelScript on itself or a parent");
  need(static_cast<bool>(Anim), "Anim");
  need(static_cast<bool>(Human), "Human");
  if (!missing.empty())
    log().warning("Racer \"" + entity().name() + "\" has no " + missing + "; what needs it does nothing");
}

void PlayerScript::onPhysicsStep() {
  PathFollower* pf = PF.get();
  if (!pf) return;
  updateProgress(pf->distanceTravelled);
  // updateClimb and arrive use the follower and their level reference without testing them; the
  // checks in this method are what allows that.
  if (LevelParentScript && LevelParentScript->LevelClimb) updateClimb();
  if (LS && pf->distanceTravelled >= LS->TotalLength && !RaceFinished) arrive();
}

void PlayerScript::updateProgress(float d) {
  if (engine::Slider* slider = AssignedSlider.get()) {
    slider->setValue(TotalDistance > 0.0f ? d / TotalDistance : 0.0f);
    labelProgressBar(*slider);
  } else if (!SliderErrorReported) {
    log().info("Slider Not Assigned");
    SliderErrorReported = true;
  }
}

// The bars of a race look alike; each says whose it is on its "Name" label, if it has one:
// the player's "You", an opponent's the name of its car.
void PlayerScript::labelProgressBar(engine::Slider& slider) {
  engine::Entity* child = slider.entity().findChild("Name");
  engine::Text* label = child ? child->get<engine::Text>() : nullptr;
  if (!label) return;
  const std::string& shown = MainPlayer ? kPlayerLabel : Name;
  // This runs in every physics step, so the text is set only when it differs.
  if (label->text() != shown) label->setText(shown);
}

void PlayerScript::updateClimb() {
  const Course& level = *LevelParentScript;
  // The end is tested first, so a racer put back before the stretch keeps climbing until it
  // passes the end again.
  if (PF->distanceTravelled > level.ClimbEndPoint && Climbing) {
    log().debug("Stop Climbing");
    Climbing = false;
    if (Anim) Anim->play("Idle");
    // Leaving the climb replaces any earlier cruise speed and sets the racer driving, even if it
    // had been told to stop on the way up.
    cruiseSpeed_ = runSpeed();
    Driving = true;
    applyMotion();
    if (Human) {
      scene().tweens().moveLocal(*Human, engine::Vec3(0.0f), kClimbEndTweenSeconds);
      scene().tweens().rotateLocalEuler(*Human, kFigureSeatEuler, kClimbEndTweenSeconds);
    }
  }
  const float d = PF->distanceTravelled;
  // Both bounds are strict. With a stretch from 10 to 20, climbing starts just past 10 and ends
  // just past 20; at exactly 20 neither branch runs, and the step that ends a climb cannot start
  // it again.
  if (level.ClimbStartPoint < d && d < level.ClimbEndPoint && !Climbing) {
    log().debug("Start Climbing");
    Climbing = true;
    if (Anim) Anim->play("Climbing");
    Driving = true;
    applyMotion();
    if (Human && ClimbingOffset) {
      scene().tweens().moveLocal(*Human, ClimbingOffset->localPosition(), kClimbStartTweenSeconds);
      scene().tweens().rotateLocal(*Human, ClimbingOffset->localRotation(), kClimbStartTweenSeconds);
    }
  }
}

void PlayerScript::arrive() {
  if (!MainPlayer && GC) GC->LevelFail();
  // Has to be set before applyMotion below, which passes it on as finished, and it keeps the
  // following physics steps from calling arrive again.
  RaceFinished = true;
  Dance();
  log().info("Finished:" + entity().name());
  if (MainPlayer) {
    if (GC) GC->LevelComplete();
    LS->playerFinished(LevelEndCam.get());
  }
  appendToFinishingOrder();
  applyMotion();
  PF->setEnabled(false);
}

void PlayerScript::appendToFinishingOrder() {
  // Without a GC the racer is not marked as listed, so a later call can still add it.
  if (listed_ || !GC) return;
  listed_ = true;
  GC->addFinisher(Name);
}

void PlayerScript::FinishRaceNow() {
  // RaceFinished stays false, so the racer drives on and arrive still runs in full when it reaches
  // the line, except that the name is not added twice.
  if (entity().activeInHierarchy() && !RaceFinished) appendToFinishingOrder();
}

// ---- knocked over and put back ----

void PlayerScript::OnPlayerGetHit() {
  // Stays closed until the end of the checkpoint reset, so a second collider of the same hazard
  // neither counts another crash nor schedules another reset.
  if (!CanGetHit) return;
  if (MainPlayer) ++GameState::PlayerCrashes;
  CanGetHit = false;
  if (MainPlayer) {
    log().info("OnPlayerGetHit");
    if (GC) GC->playCarCollision();
  }
  CanMove = false;
  // The reset looks at Driving to decide whether to start the run again: the player's order
  // survives the hit, an opponent's does not.
  if (!MainPlayer) Driving = false;
  applyMotion();
  StopRun();
  SetRagdollOn();
  invoke("ResetPlayerToLastCheckPoint", kHitResetDelay);
  if (entity().hasTag("Player")) scene().device().vibrate();
}

void PlayerScript::SetRagdollOn() {
  if (isCar) {
    if (CarPlayerScript* body = carBody()) body->SetRagdollOn();
    return;
  }
  for (const auto& part : RagdollObjects)
    if (part) setBodyPartLoose(*part, true);
  // A running animator would go on posing the parts against the physics that now moves them.
  if (Anim) Anim->setEnabled(false);
}

void PlayerScript::SetRagdollOff(float yOffset) {
  if (isCar) {
    if (CarPlayerScript* body = carBody()) body->SetRagdollOff(yOffset);
    return;
  }
  for (const auto& part : RagdollObjects)
    if (part) setBodyPartLoose(*part, false);
  if (Anim) Anim->setEnabled(true);
}

void PlayerScript::ResetPlayerToLastCheckPoint() {
  SetRagdollOff(Y_OffSet);
  if (PF) {
    // Stands in for the checkpoints when there is no level, which sends the racer back to distance
    // 0.
    const std::vector<float> none;
    const auto& checkpoints = LevelParentScript ? LevelParentScript->Checkpoints : none;
    PF->distanceTravelled = checkpointBehind(checkpoints, PF->distanceTravelled);
  }
  // Must come before applyMotion, which would otherwise still report the racer as knocked over.
  CanMove = true;
  if (Driving) StartRun();
  applyMotion();
  OnPlayerRespawnEvents.invoke();
  invoke("ResetPlayerPos", kFigureResetDelay);
  // Reopened last, so a hit raised from within the respawn events is still ignored.
  CanGetHit = true;
}

void PlayerScript::ResetPlayerPos() {
  if (Human) Human->setLocalPosition(engine::Vec3(0.0f));
}

// ---- moving ----

void PlayerScript::setCareWalkTrue() {
  CareWalk = true;
  // Opponents get the player's careful speed here too, 0.7; driveCarefullyAt can then replace it.
  careSpeed_ = HelperScript::PlayerCareSpeed;
  Driving = true;
  applyMotion();
  setAnimBool("Run", false);
  setAnimBool(CareWalkString, true);
}

void PlayerScript::setCareWalkFalse() {
  CareWalk = false;
  setAnimBool(CareWalkString, false);
  setAnimBool("Run", true);
  // The racer runs on leaving the stretch whether or not it was driving when it left.
  cruiseSpeed_ = runSpeed();
  Driving = true;
  applyMotion();
}

// Starts animation and wheels but does not set Driving, and outside a careful stretch it leaves
// the speed alone; driveAt and the checkpoint reset call applyMotion themselves.
void PlayerScript::StartRun() {
  // Undoes the freeze that StopRun puts on the climbing animation.
  if (Climbing && Anim) Anim->speed = 1.0f;
  if (CareWalk) {
    setAnimBool(CareWalkString, true);
    // Also drops a speed set earlier by driveCarefullyAt, for instance when the racer restarts
    // after a hit inside the stretch.
    careSpeed_ = HelperScript::PlayerCareSpeed;
    applyMotion();
  } else {
    setAnimBool("Run", true);
  }
  if (CarPlayerScript* body = carBody()) body->WheelStartMoving();
}

void PlayerScript::StopRun() {
  // The climbing animation freezes where it is while the racer stands on the stairs.
  if (Climbing && Anim) Anim->speed = 0.0f;
  setAnimBool("Run", false);
  setAnimBool(CareWalkString, false);
  if (CarPlayerScript* body = carBody()) body->WheelStopMoving();
}

void PlayerScript::driveAt(float cruiseSpeed) {
  Driving = true;
  cruiseSpeed_ = cruiseSpeed;
  // A knocked-over car's loose wheels do not spin; they start when the car is rebuilt.
  if (CanMove) StartRun();
  applyMotion();
}

void PlayerScript::stopDriving() {
  Driving = false;
  // For a racer lying knocked over, the hit has already called StopRun; clearing Driving is enough
  // to keep the reset from starting it again.
  if (CanMove) StopRun();
  applyMotion();
}

void PlayerScript::holdStill() {
  Driving = false;
  applyMotion();
}

// Neither CareWalk nor the animation is touched; the caller has to know that the racer is in a
// careful stretch.
void PlayerScript::driveCarefullyAt(float speed) {
  Driving = true;
  careSpeed_ = speed;
  applyMotion();
}

void PlayerScript::Dance() {
  // The + 1 counts on the integer range leaving out its upper bound: range(1, 5) gives 1 to 4, so
  // the animator needs the states Dance1 to Dance4.
  const int n = scene().random().range(1, kDanceCount + 1);
  if (Anim) Anim->play("Dance" + std::to_string(n));
}

// ---- helpers ----

CarPlayerScript* PlayerScript::carBody() {
  if (CarPlayerScript* body = CPS.get()) return body;
  if (!reportedNoCarBody_) {
    reportedNoCarBody_ = true;
    log().warning("Racer \"" + entity().name() + "\" has no car body (CPS); its car does nothing");
  }
  return nullptr;
}

void PlayerScript::setAnimBool(const std::string& parameter, bool value) {
  if (Anim) Anim->setBool(parameter, value);
}

void PlayerScript::applyMotion() {
  if (!PF) return;
  RacerMotion m;
  m.driving = Driving;
  m.cruiseSpeed = cruiseSpeed_;
  m.climbing = Climbing;
  m.careWalk = CareWalk;
  m.careSpeed = careSpeed_;
  // Passed separately from driving because both can hold at once: a player hit while holding the
  // control still has Driving set.
  m.knockedOver = !CanMove;
  m.finished = RaceFinished;
  PF->speed = targetSpeed(m);
}

float PlayerScript::runSpeed() const { return MainPlayer ? HelperScript::PlayerRunSpeed : HelperScript::AIRunSpeed; }

}  // namespace game
