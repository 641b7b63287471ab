#pragma once
// One racer on the track, the player's or an opponent's: progress on its slider, climbing,
// careful walking, falling apart when hit and the reset to the last checkpoint, and arrival.
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/events.h"

namespace engine {
class Animator;
class Slider;
}  // namespace engine

namespace game {

class CarPlayerScript;
class RaceFlow;
class Course;
class PathFollower;

class PlayerScript final : public engine::Component {
 public:
  bool MainPlayer = false;
  bool isCar = false;
  float Y_OffSet = 0.0f;
  engine::Ref<CarPlayerScript> CPS;
  engine::Ref<RaceFlow> GC;
  engine::Ref<Course> LevelParentScript;
  std::string Name;
  engine::EntityRef Human;
  engine::Ref<engine::Animator> Anim;
  engine::Ref<PathFollower> PF;
  std::vector<engine::EntityRef> RagdollObjects;
  bool CanMove = true;
  bool RaceFinished = false;
  bool CareWalk = false;
  std::string CareWalkString = "CareWalk";
  engine::EntityRef LevelEndCam;
  engine::Ref<engine::Slider> AssignedSlider;
  bool Climbing = false;
  engine::EntityRef ClimbingOffset;
  engine::CustomEvents OnPlayerRespawnEvents;

  static void describe(engine::TypeBuilder<PlayerScript>& t);
  void onFirstFrame() override;
  void onPhysicsStep() override;

  void OnPlayerGetHit();
  void SetRagdollOn();
  void SetRagdollOff(float Y_OffSet);
  void ResetPlayerToLastCheckPoint();
  void ResetPlayerPos();
  void setCareWalkTrue();
  void setCareWalkFalse();
  void StartRun();
  void StopRun();
  void Dance();
  void FinishRaceNow();

  // The racer is told to drive, at `cruiseSpeed` on open road (the player's control pressed, an
  // opponent started), or to stop. An order given while the racer lies knocked over counts
  // once it may move: a player who holds the control through a hit drives on from the
  // checkpoint. A knock-over ends an opponent's order; its respawn events give a new one.
  void driveAt(float cruiseSpeed);
  void stopDriving();
  // Stops the racer where it stands, leaving its wheels and animation as they are.
  void holdStill();
  // An opponent in a careful stretch asked for a speed drives on at `speed` until it leaves.
  void driveCarefullyAt(float speed);
  bool driving() const { return Driving; }

 private:
  void reportMissingSetup();
  void updateProgress(float d);
  void labelProgressBar(engine::Slider& slider);
  void updateClimb();
  void arrive();
  void appendToFinishingOrder();
  // The car body, or null after saying once that the racer has none.
  CarPlayerScript* carBody();
  void setAnimBool(const std::string& parameter, bool value);
  // The follower's speed from the racer's state (racers/racer_motion.h); the only writer of it.
  void applyMotion();
  // Running speed after a climb or a care-walk zone: the player's or an opponent's.
  float runSpeed() const;

  float TotalDistance = 0.0f;
  engine::Ref<Course> LS;
  bool CanGetHit = true;
  bool SliderErrorReported = false;
  bool reportedNoCarBody_ = false;
  // Once the racer's name is in the finishing order, it is there for good: a racer the race's
  // end placed while still on the track keeps that place when it crosses the line later.
  bool listed_ = false;
  bool Driving = false;
  float cruiseSpeed_ = 0.0f;
  float careSpeed_ = 0.0f;
};

}  // namespace game
