#include "racers/car_player_script.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace game {

namespace {
// The seat every car body takes on its racer, the same place the level gives a new car.
constexpr float kSeatForward = 1.0f;
const engine::Vec3 kSeatEuler(0.0f, 0.0f, 90.0f);
// Degrees per physics step about the wheel's own x axis while the racer runs.
const engine::Vec3 kWheelSpin(5.0f, 0.0f, 0.0f);

void switchCollider(engine::Entity& e, bool on) {
  if (auto* collider = e.get<engine::Collider>()) collider->setEnabled(on);
}
}  // namespace

void CarPlayerScript::describe(engine::TypeBuilder<CarPlayerScript>& t) {
  t.field("carShopSize", &CarPlayerScript::carShopSize)
      .field("Rb", &CarPlayerScript::Rb)
      .field("WheelPositions", &CarPlayerScript::WheelPositions)
      .field("OnRagDollStart", &CarPlayerScript::OnRagDollStart)
      .field("OnRagDollEnd", &CarPlayerScript::OnRagDollEnd)
      .method("GetRigidBodies", &CarPlayerScript::GetRigidBodies)
      .method("GetWheelPositions", &CarPlayerScript::GetWheelPositions)
      .method("WheelStartMoving", &CarPlayerScript::WheelStartMoving)
      .method("WheelStopMoving", &CarPlayerScript::WheelStopMoving)
      .method("SetRagdollOn", &CarPlayerScript::SetRagdollOn)
      .method("SetRagdollOff", &CarPlayerScript::SetRagdollOff);
}

void CarPlayerScript::onFirstFrame() {
  GetRigidBodies();
  GetWheelPositions();
}

void CarPlayerScript::GetRigidBodies() {
  for (engine::RigidBody* body : entity().getInChildren<engine::RigidBody>()) Rb.emplace_back(body);
}

void CarPlayerScript::GetWheelPositions() {
  for (CarWheel* wheel : entity().getInChildren<CarWheel>()) WheelPositions.push_back(wheel->entity().localPosition());
}

void CarPlayerScript::setWheelSpin(engine::Vec3 spin) {
  for (const auto& body : Rb)
    if (body)
      if (auto* wheel = body->entity().get<CarWheel>()) wheel->RotSpeed = spin;
}

void CarPlayerScript::WheelStartMoving() { setWheelSpin(kWheelSpin); }
void CarPlayerScript::WheelStopMoving() { setWheelSpin(engine::Vec3(0.0f)); }

void CarPlayerScript::SetRagdollOn() {
  for (const auto& body : Rb) {
    if (!body) continue;
    switchCollider(body->entity(), true);
    // Gravity stays as the last reassembly left it: later falls drift apart without it.
    body->setKinematic(false);
  }
  OnRagDollStart.invoke();
}

void CarPlayerScript::SetRagdollOff(float Y_offset) {
  WheelCounter = 0;
  for (const auto& body : Rb) {
    if (!body) continue;
    switchCollider(body->entity(), false);
    body->setKinematic(true);
    body->setUseGravity(false);
  }
  OnRagDollEnd.invoke();
  if (firstTime) {
    firstTime = false;
    log().debug("Returned Empty *** " + entity().name());
  }
  if (WheelPositions.empty()) {
    log().debug("Wheel Colliders Not added yet");
    return;
  }
  entity().setLocalPosition({0.0f, Y_offset, kSeatForward});
  entity().setLocalEuler(kSeatEuler);
  for (CarWheel* wheel : entity().getInChildren<CarWheel>()) {
    if (WheelCounter >= static_cast<int>(WheelPositions.size())) {
      // A wheel switched on after the first frame has no recorded place; it stays where the
      // fall left it rather than taking a place that was never recorded.
      log().warning("Car \"" + entity().name() + "\" has more wheels than the " + std::to_string(WheelPositions.size()) +
                    " places it recorded; \"" + wheel->entity().name() + "\" and any after it stay where they are");
      break;
    }
    wheel->entity().setLocalPosition(WheelPositions[static_cast<std::size_t>(WheelCounter)]);
    wheel->entity().setLocalEuler(engine::Vec3(0.0f));
    ++WheelCounter;
  }
}

void CarWheel::describe(engine::TypeBuilder<CarWheel>& t) { t.field("RotSpeed", &CarWheel::RotSpeed); }

void CarWheel::onPhysicsStep() {
  if (!turnKnown_ || !engine::sameBits(turnedBy_, RotSpeed)) {
    turnedBy_ = RotSpeed;
    turn_ = engine::quatFromEuler(RotSpeed);
    turnKnown_ = true;
  }
  entity().rotateLocal(turn_);
}

}  // namespace game
