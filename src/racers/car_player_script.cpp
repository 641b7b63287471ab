#include "racers/car_player_script.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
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

// Where a part is, for flinging: the middle of its solid box, else its origin.
engine::Vec3 centreOf(const engine::Entity& part) {
  const auto* box = part.get<engine::BoxCollider>();
  if (!box || box->isTrigger) return part.position();
  return engine::Vec3(part.localToWorld() * engine::Vec4(box->center, 1.0f));
}

// A spinning wheel turned loose is first set square on its axle (to the nearest quarter turn,
// which a wheel of four-fold look shows alike), so that it lands flat on its tread or side
// instead of on an edge of its box, rolling on.
void squareUpOnAxle(engine::Entity& wheel) {
  const engine::Quat q = wheel.localRotation();
  const float turn = 2.0f * std::atan2(q.x, q.w);
  const float quarter = glm::half_pi<float>();
  wheel.setLocalRotation(glm::angleAxis(std::round(turn / quarter) * quarter, engine::Vec3(1.0f, 0.0f, 0.0f)));
}

// A part this close over the car's middle flies straight up.
constexpr float kAtTheMiddle = 1e-3f;
const engine::Vec3 kUp(0.0f, 1.0f, 0.0f);
}  // namespace

void CarPlayerScript::describe(engine::TypeBuilder<CarPlayerScript>& t) {
  t.field("carShopSize", &CarPlayerScript::carShopSize)
      .field("Rb", &CarPlayerScript::Rb)
      .field("WheelPositions", &CarPlayerScript::WheelPositions)
      .field("OnRagDollStart", &CarPlayerScript::OnRagDollStart)
      .field("OnRagDollEnd", &CarPlayerScript::OnRagDollEnd)
      .field("FlingSpeed", &CarPlayerScript::FlingSpeed)
      .field("FlingLift", &CarPlayerScript::FlingLift)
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
  recordLooseParts();
}

void CarPlayerScript::recordLooseParts() {
  for (const auto& body : Rb) {
    if (!body) continue;
    engine::Entity& part = body->entity();
    if (&part == &entity() || part.get<CarWheel>()) continue;
    looseParts_.push_back({engine::EntityRef(&part), part.localPosition(), part.localRotation()});
  }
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
    if (body->entity().get<CarWheel>()) squareUpOnAxle(body->entity());
    switchCollider(body->entity(), true);
    // Gravity stays as the last reassembly left it: later falls drift apart without it.
    body->setKinematic(false);
  }
  flingParts();
  OnRagDollStart.invoke();
}

void CarPlayerScript::flingParts() {
  if (FlingSpeed == 0.0f && FlingLift == 0.0f) return;
  std::vector<std::pair<engine::RigidBody*, engine::Vec3>> parts;
  engine::Vec3 middle(0.0f);
  for (const auto& body : Rb)
    if (body) {
      parts.emplace_back(body.get(), centreOf(body->entity()));
      middle += parts.back().second;
    }
  if (parts.empty()) return;
  middle /= static_cast<float>(parts.size());
  for (const auto& [body, centre] : parts) {
    engine::Vec3 away = centre - middle;
    away -= kUp * glm::dot(away, kUp);
    // A part right over or under the middle only rises.
    const engine::Vec3 out = glm::length(away) < kAtTheMiddle ? engine::Vec3(0.0f) : glm::normalize(away);
    // Every part gets the same push: the light ones fly, the heavy body hardly rises.
    const float mass = body->mass > 0.0f ? body->mass : 1.0f;
    body->setVelocity((out * FlingSpeed + kUp * FlingLift) / mass, engine::Vec3(0.0f));
  }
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
  // The rest of the car comes back too: a car rebuilt without its roof or bumpers is no car.
  for (const LoosePart& p : looseParts_) {
    if (!p.part) continue;
    p.part->setLocalPosition(p.position);
    p.part->setLocalRotation(p.rotation);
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
