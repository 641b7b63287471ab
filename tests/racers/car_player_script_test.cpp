// Car bodies: spinning wheels, falling apart (flung off from the car's middle), and the
// reassembly that puts every part back.
#include <gtest/gtest.h>

#include "car_builder.h"
#include "engine/core/log.h"

namespace {

using engine::Vec3;
using racers_test::Car;
using racers_test::expectNear;
using racers_test::kWheelPlaces;

// Builds a car under a racer's seat and follows it from kinematic parts that ride along, to loose
// bodies, and back again. The tests switch wheels and ragdoll through CarPlayerScript, then read
// local poses, body flags and log lines. The first frame matters, because bodies and wheel places
// are collected in it: a reset before that frame has nothing to put back, and a wheel added later
// has no recorded place.
constexpr float kStep = 0.02f;  // one physics step per frame

void expectRotation(engine::Quat actual, Vec3 euler) {
  // q and -q are the same turn.
  EXPECT_NEAR(std::abs(glm::dot(actual, engine::quatFromEuler(euler))), 1.0f, 1e-5f) << "expected " << euler.x << ","
                                                                                    << euler.y << "," << euler.z;
}

class CarBody : public ::testing::Test {
 protected:
  CarBody() {
    seat = world.make("Racer");
    seat->setPosition({0, 5, 0});
    car = racers_test::buildCar(world, "CarRed", seat);
  }
  // Counts the lines that merely contain the text, for a message whose beginning the test leaves
  // open.
  int linesWith(const std::string& text) const {
    int n = 0;
    for (const auto& line : world.log.lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }

  racers_test::RacerWorld world;
  engine::Entity* seat = nullptr;
  Car car;
};

TEST_F(CarBody, SpinningWheelsTurnFiveDegreesAboutTheirOwnXPerPhysicsStep) {
  world.run(1, kStep);  // first frame: bodies and wheel places collected
  car.body->WheelStartMoving();
  // Two frames of one physics step each give 2 x 5 = 10 degrees. The shell has no CarWheel and
  // stays unturned, and stopping keeps the angle reached instead of turning the wheels back.
  world.run(2, kStep);
  for (auto* wheel : car.wheels) expectRotation(wheel->localRotation(), {10, 0, 0});
  expectRotation(car.shell->localRotation(), {0, 0, 0});
  car.body->WheelStopMoving();
  world.run(3, kStep);
  for (auto* wheel : car.wheels) expectRotation(wheel->localRotation(), {10, 0, 0});
}

TEST_F(CarBody, BeforeItsFirstFrameAReassemblyOnlyReportsItself) {
  engine::Entity* marker = world.make("RagDollEnded");
  // The event switches the marker off, so an inactive marker shows that the end was announced even
  // though the root stayed at (3, 3, 3).
  car.body->OnRagDollEnd.addSetActive(*marker, false);
  car.root->setLocalPosition({3, 3, 3});
  car.body->SetRagdollOff(0.5f);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_EQ(world.log.count("Returned Empty *** CarRed"), 1);
  EXPECT_EQ(world.log.count("Wheel Colliders Not added yet"), 1);
  expectNear(car.root->localPosition(), {3, 3, 3});
}

TEST_F(CarBody, HitAndResetPutsRootAndFourWheelsBackAtTheSeat) {
  world.run(1, kStep);
  car.body->WheelStartMoving();
  world.run(3, kStep);  // the wheels have spun to 15 degrees
  car.body->SetRagdollOn();
  for (const auto& rb : car.body->Rb) EXPECT_FALSE(rb->isKinematic);
  world.run(20, kStep);  // the parts fall under the gravity they were authored with
  // The root started at the seat's height of 5, so this drop proves there is a fall for the reset
  // to undo.
  ASSERT_LT(car.root->position().y, 5.0f - 0.1f);

  car.body->SetRagdollOff(0.5f);
  // The reset's argument becomes the local height: 0.5 gives (0, 0.5, 1), with the root turned 90
  // degrees about z.
  expectNear(car.root->localPosition(), {0, 0.5f, 1});
  expectRotation(car.root->localRotation(), {0, 0, 90});
  for (std::size_t i = 0; i < car.wheels.size(); ++i) {
    expectNear(car.wheels[i]->localPosition(), kWheelPlaces[i]);
    expectRotation(car.wheels[i]->localRotation(), {0, 0, 0});
  }
  // Six bodies: the root, four wheels and the shell.
  ASSERT_EQ(car.body->Rb.size(), 6u);
  for (const auto& rb : car.body->Rb) {
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_FALSE(rb->entity().get<engine::BoxCollider>()->enabled());
  }
  // Held: the kinematic parts now ride with the racer.
  world.run(5, kStep);
  expectNear(car.root->position(), seat->position() + Vec3(0, 0.5f, 1));
}

// The builder's parts weigh 1, except the first wheel, made to weigh 2. After one step of a
// hit each part has moved by its fling velocity (gravity acts on the vertical only).
TEST_F(CarBody, AHitFlingsEveryPartOutFromTheCarsMiddleTheHeavierSlower) {
  car.wheels[0]->get<engine::RigidBody>()->mass = 2.0f;
  world.run(1, kStep);
  car.body->FlingSpeed = 1.5f;
  car.body->FlingLift = 1.0f;
  std::vector<Vec3> before;
  for (const auto& rb : car.body->Rb) before.push_back(rb->entity().position());
  car.body->SetRagdollOn();
  world.run(1, kStep);
  ASSERT_EQ(car.body->Rb.size(), 6u);
  const Vec3 middle = seat->position();  // the parts lie symmetric about the root, over it
  for (std::size_t k = 0; k < car.body->Rb.size(); ++k) {
    engine::Entity& part = car.body->Rb[k]->entity();
    SCOPED_TRACE(part.name());
    const float mass = car.body->Rb[k]->mass;
    const Vec3 moved = part.position() - before[k];
    EXPECT_NEAR(moved.y, (1.0f / mass - 9.81f * kStep) * kStep, 1e-4f) << "lifted";
    Vec3 out = before[k] - middle;
    out.y = 0.0f;
    const Vec3 sideways(moved.x, 0.0f, moved.z);
    // Straight up from over the middle, else straight out from it.
    expectNear(sideways, glm::length(out) < 1e-3f ? Vec3(0.0f) : glm::normalize(out) * (1.5f / mass * kStep));
    expectRotation(part.localRotation(), {0, 0, 0});
  }
}

TEST_F(CarBody, ASpunWheelTurnedLooseIsSetSquareOnItsAxle) {
  world.run(1, kStep);
  car.body->WheelStartMoving();
  world.run(10, kStep);  // 50 degrees: the nearest quarter turn is 90
  car.body->WheelStopMoving();
  car.body->SetRagdollOn();
  for (auto* wheel : car.wheels) expectRotation(wheel->localRotation(), {90, 0, 0});
}

TEST_F(CarBody, AResetPutsTheOtherLoosePartsBackWhereTheModelHasThem) {
  car.shell->get<engine::RigidBody>()->mass = 0.5f;  // it flies off the root, which stays under it
  world.run(1, kStep);
  car.body->FlingLift = 1.0f;
  car.body->FlingSpeed = 1.0f;
  car.body->SetRagdollOn();
  world.run(20, kStep);
  ASSERT_GT(glm::distance(car.shell->localPosition(), Vec3(0.0f, 0.5f, 0.0f)), 0.1f);
  car.body->SetRagdollOff(0.0f);
  expectNear(car.shell->localPosition(), {0.0f, 0.5f, 0.0f});
  expectRotation(car.shell->localRotation(), {0, 0, 0});
}

TEST_F(CarBody, ResetOffsetsRaiseTheSeat) {
  world.run(1, kStep);
  car.body->SetRagdollOff(0.0f);
  const Vec3 low = car.root->position();
  car.body->SetRagdollOff(0.5f);
  // Subtracting one reset's position from the other's cancels the seat's own place and leaves only
  // the argument's 0.5.
  expectNear(car.root->position() - low, {0, 0.5f, 0});
}

TEST_F(CarBody, ReturnedEmptyIsWrittenOncePerCar) {
  Car blue = racers_test::buildCar(world, "CarBlue", seat);
  car.body->SetRagdollOff(0.0f);  // before the first frame, as the level does
  world.run(1, kStep);
  // Red is reset once before and once after the first frame, blue twice after it. The colliders
  // line appears once because only red's early call came before the wheel places were collected.
  car.body->SetRagdollOff(0.0f);
  blue.body->SetRagdollOff(0.0f);
  blue.body->SetRagdollOff(0.0f);
  EXPECT_EQ(world.log.count("Returned Empty *** CarRed"), 1);
  EXPECT_EQ(world.log.count("Returned Empty *** CarBlue"), 1);
  EXPECT_EQ(world.log.count("Wheel Colliders Not added yet"), 1);
}

TEST_F(CarBody, AWheelAddedAfterTheFirstFrameKeepsItsPoseAndIsReported) {
  world.run(1, kStep);
  engine::Entity* spare = world.make("Spare", car.root);
  // Four places were recorded in the first frame, so this fifth wheel has none to return to; the
  // reset must still restore the other four.
  spare->add<game::CarWheel>();
  spare->setLocalPosition({7, 7, 7});
  car.body->SetRagdollOff(0.0f);
  for (std::size_t i = 0; i < car.wheels.size(); ++i) expectNear(car.wheels[i]->localPosition(), kWheelPlaces[i]);
  expectNear(spare->localPosition(), {7, 7, 7});
  EXPECT_EQ(linesWith("has more wheels than the 4 places it recorded"), 1);
}

TEST_F(CarBody, ALaterFallHappensWithoutGravity) {
  world.run(1, kStep);
  // The reset turns gravity off on the bodies and SetRagdollOn does not turn it on again, so
  // unlike the first fall, 20 frames here leave the root at almost the same height.
  car.body->SetRagdollOff(0.0f);
  car.body->SetRagdollOn();
  const Vec3 before = car.root->position();
  world.run(20, kStep);
  for (const auto& rb : car.body->Rb) EXPECT_FALSE(rb->useGravity);
  EXPECT_NEAR(car.root->position().y, before.y, 0.05f);
}

}  // namespace
