#pragma once
// The car body of a racer: spins its wheels while the racer runs, falls apart into loose
// physical parts when hit (flung off from the car's middle) and is put back together, every
// part in its recorded place, on reset.
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/core/math.h"
#include "engine/data/events.h"

namespace engine {
class RigidBody;
}

namespace game {

class CarPlayerScript final : public engine::Component {
 public:
  engine::Vec3 carShopSize{230.0f, 230.0f, 230.0f};
  std::vector<engine::Ref<engine::RigidBody>> Rb;
  std::vector<engine::Vec3> WheelPositions;
  engine::CustomEvents OnRagDollStart;
  engine::CustomEvents OnRagDollEnd;
  // How a hit sends the parts flying, as the same push for every part: a part of mass m
  // leaves the middle of the car's parts outwards along the road at FlingSpeed / m units per
  // second and upwards at FlingLift / m; a part right over the middle only rises. Both 0: the
  // parts only drop.
  float FlingSpeed = 0.0f;
  float FlingLift = 0.0f;

  static void describe(engine::TypeBuilder<CarPlayerScript>& t);
  void onFirstFrame() override;
  void GetRigidBodies();
  void GetWheelPositions();
  void WheelStartMoving();
  void WheelStopMoving();
  void SetRagdollOn();
  void SetRagdollOff(float Y_offset);

 private:
  void setWheelSpin(engine::Vec3 spin);
  void recordLooseParts();
  void flingParts();

  // A loose part other than the root and the wheels, and its first-frame local pose.
  struct LoosePart {
    engine::EntityRef part;
    engine::Vec3 position{0.0f};
    engine::Quat rotation{1, 0, 0, 0};
  };
  std::vector<LoosePart> looseParts_;

  int WheelCounter = 0;
  bool firstTime = true;
};

class CarWheel final : public engine::Component {
 public:
  engine::Vec3 RotSpeed{0.0f};  // Euler degrees per physics step, about the wheel's own axes

  static void describe(engine::TypeBuilder<CarWheel>& t);
  void onPhysicsStep() override;

 private:
  // The turn RotSpeed makes and the angles it was worked out from: a wheel turns by the same
  // angles at every step.
  engine::Vec3 turnedBy_{0.0f};
  engine::Quat turn_{1, 0, 0, 0};
  bool turnKnown_ = false;
};

}  // namespace game
