// Trigger enter and exit: once per collider, none for colliders that are switched off, and
// none for a collider that leaves the world while inside.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/physics/physics_scene.h"

namespace {

using engine::Vec3;
using physics_testing::PhysicsScene;

// "Car/1" is the second collider on the entity named Car.
std::string label(const engine::Collider& c) {
  // The index counts only colliders that come before `c`, so a RigidBody or TouchLog among the
  // components does not shift it. A car whose first component is a RigidBody still has Car/0 as
  // its first box, which lets cases with and without a body share one expected list.
  int index = 0;
  for (const auto& comp : c.entity().components()) {
    if (comp.get() == &c) break;
    if (dynamic_cast<const engine::Collider*>(comp.get())) ++index;
  }
  return c.entity().name() + "/" + std::to_string(index);
}

// Sits on a trigger's entity and writes down what it hears, with the x of `ruler` if set.
class TouchLog : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override {
    // The line is written before the hook runs, because `label` reads the other collider's entity
    // and a hook may destroy that entity.
    write("enter", other);
    if (whenEntered) whenEntered(other);
  }
  void onTriggerExit(engine::Collider& other) override {
    write("exit", other);
    if (whenLeft) whenLeft(other);
  }

  std::vector<std::string> lines;
  const engine::Entity* ruler = nullptr;
  std::function<void(engine::Collider&)> whenEntered;
  std::function<void(engine::Collider&)> whenLeft;

 private:
  void write(const char* what, const engine::Collider& other) {
    std::string line = std::string(what) + " " + label(other);
    if (ruler) {
      char at[32];
      // One decimal matches the 0.1 steps in which the tests move things, so float error such as
      // -1.1999 still prints as -1.2 and the lines can be compared as plain text.
      std::snprintf(at, sizeof at, " at %.1f", static_cast<double>(ruler->position().x));
      line += at;
    }
    lines.push_back(line);
  }
};

// None adds no RigidBody at all, and Kinematic adds one and leaves its settings as they come. Only
// DynamicWithoutGravity changes them; with gravity on, that gate would fall out of the car's path.
enum class GateBody { None, Kinematic, DynamicWithoutGravity };
struct GateCase {
  const char* name;
  GateBody gate;
  bool carHasBody;
};

class PassingThroughAGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(PassingThroughAGate, EachColliderEntersAndLeavesOnceAndASwitchedOffOneNever) {
  PhysicsScene s;
  // The gate is 2 wide in the world: a unit box on an entity scaled by 2.
  engine::Entity* gate = s.entity("Gate", Vec3(0.0f));
  gate->setLocalScale(Vec3(2.0f));
  if (GetParam().gate != GateBody::None) {
    auto* body = gate->add<engine::RigidBody>();
    if (GetParam().gate == GateBody::DynamicWithoutGravity) {
      body->setUseGravity(false);
      body->setKinematic(false);
    }
  }
  s.box(*gate, Vec3(1.0f))->setTrigger(true);
  auto* touches = gate->add<TouchLog>();

  engine::Entity* car = s.entity("Car", Vec3(-3.0f, 0.0f, 0.0f));
  if (GetParam().carHasBody) car->add<engine::RigidBody>();
  s.box(*car, Vec3(0.5f));                                     // Car/0: x +- 0.25
  s.box(*car, Vec3(0.2f), Vec3(0.45f, 0.0f, 0.0f));            // Car/1: x + 0.35 .. x + 0.55
  // At 3 wide this box would reach the gate long before the others, at about x = -2.5, so a
  // switched-off collider that was still tested would show up as an extra first line.
  s.box(*car, Vec3(3.0f))->setEnabled(false);                  // Car/2: off
  // The wheel is a child of the car and is never moved itself: it has to follow its parent's
  // position. It starts at the car's own x, so its centre stays level with the car's along the
  // path.
  engine::Entity* wheel = s.entity("Wheel", Vec3(-3.0f, -0.3f, 0.0f), car);
  s.box(*wheel, Vec3(0.3f));                                   // Wheel/0: x +- 0.15
  touches->ruler = car;

  for (int i = 0; i <= 60; ++i) {
    // One step per position ties each callback to the x it is logged with. The car goes from -3 to
    // 3 in 61 positions, starting and ending clear of the gate.
    car->setPosition(Vec3(-3.0f + 0.1f * static_cast<float>(i), 0.0f, 0.0f));
    s.steps(1);
  }
  // The gate spans -1 to 1. Car/1's front edge is at x + 0.55, which is -1.05 at x = -1.6 and
  // -0.95 at -1.5, so it enters at -1.5. Its back edge at x + 0.35 passes 1 at 0.7. Car/0 overlaps
  // while x is between -1.25 and 1.25, and the wheel between -1.15 and 1.15. These limits all fall
  // halfway between two positions, so rounding cannot move an event to a neighbouring step.
  EXPECT_EQ(touches->lines, (std::vector<std::string>{"enter Car/1 at -1.5", "enter Car/0 at -1.2",
                                                      "enter Wheel/0 at -1.1", "exit Car/1 at 0.7",
                                                      "exit Wheel/0 at 1.2", "exit Car/0 at 1.3"}));
}

// Three kinds of gate times a car with or without a body. All six must give the same lines in the
// same order.
INSTANTIATE_TEST_SUITE_P(Kinds, PassingThroughAGate,
                         ::testing::Values(GateCase{"StaticGateBareCar", GateBody::None, false},
                                           GateCase{"StaticGateKinematicCar", GateBody::None, true},
                                           GateCase{"KinematicGateBareCar", GateBody::Kinematic, false},
                                           GateCase{"KinematicGateKinematicCar", GateBody::Kinematic, true},
                                           GateCase{"FloatingGateBareCar", GateBody::DynamicWithoutGravity, false},
                                           GateCase{"FloatingGateKinematicCar", GateBody::DynamicWithoutGravity, true}),
                         [](const auto& c) { return std::string(c.param.name); });

// Two triggers passing through each other each hear the other enter and leave, at the same
// steps, whichever joined the world first and whether or not the gate moves meanwhile; two
// triggers of one entity never hear each other.
struct TriggerPairCase {
  const char* name;
  bool bladeFirst;
  bool gateSways;  // up and down, never far enough to leave the blade's height
};

class TriggersThroughEachOther : public ::testing::TestWithParam<TriggerPairCase> {};

TEST_P(TriggersThroughEachOther, BothHearTheSameEnterAndExit) {
  PhysicsScene s;
  engine::Entity* gate = nullptr;
  engine::Entity* blade = nullptr;
  // Creation is wrapped in lambdas so that the order in which the two join the world can be
  // swapped below. The logs are added only after both exist.
  const auto makeGate = [&] {
    gate = s.entity("Gate", Vec3(0.0f));
    s.box(*gate, Vec3(2.0f))->setTrigger(true);  // x +- 1
  };
  const auto makeBlade = [&] {
    blade = s.entity("Blade", Vec3(-3.0f, 0.0f, 0.0f));
    s.box(*blade, Vec3(0.5f))->setTrigger(true);                            // Blade/0: x +- 0.25
    // In z this box spans -0.05 to 0.45 and Blade/0 spans -0.25 to 0.25, so the two overlap all
    // the time. If triggers of one entity reported each other, the blade's log would hold Blade
    // lines.
    s.box(*blade, Vec3(0.5f), Vec3(0.0f, 0.0f, 0.2f))->setTrigger(true);  // Blade/1, beside it
  };
  if (GetParam().bladeFirst) makeBlade();
  makeGate();
  if (!GetParam().bladeFirst) makeBlade();
  auto* gateHears = gate->add<TouchLog>();
  auto* bladeHears = blade->add<TouchLog>();
  // Both logs measure by the blade, even the gate's own, so their positions can be compared
  // directly.
  gateHears->ruler = blade;
  bladeHears->ruler = blade;

  for (int i = 0; i <= 60; ++i) {
    blade->setPosition(Vec3(-3.0f + 0.1f * static_cast<float>(i), 0.0f, 0.0f));
    // The gate's y cycles through 0, 0.1 and 0.2, so its lowest top edge is 1 and its highest
    // bottom edge is -0.8, while the blade stays within -0.25 to 0.25.
    if (GetParam().gateSways) gate->setPosition(Vec3(0.0f, 0.1f * static_cast<float>(i % 3), 0.0f));
    s.steps(1);
  }
  // The blade's boxes share the same x range, so both enter once x + 0.25 passes -1, at -1.2, and
  // leave once x - 0.25 passes 1, at 1.3. Within a step, Blade/0 comes first.
  EXPECT_EQ(gateHears->lines, (std::vector<std::string>{"enter Blade/0 at -1.2", "enter Blade/1 at -1.2",
                                                        "exit Blade/0 at 1.3", "exit Blade/1 at 1.3"}));
  // Callbacks go to the entity and do not say which of its own colliders was touched, so the blade
  // hears Gate/0 twice, once for each of its boxes.
  EXPECT_EQ(bladeHears->lines, (std::vector<std::string>{"enter Gate/0 at -1.2", "enter Gate/0 at -1.2",
                                                         "exit Gate/0 at 1.3", "exit Gate/0 at 1.3"}));
}

INSTANTIATE_TEST_SUITE_P(Orders, TriggersThroughEachOther,
                         ::testing::Values(TriggerPairCase{"GateFirst", false, false},
                                           TriggerPairCase{"BladeFirst", true, false},
                                           TriggerPairCase{"GateFirstSwaying", false, true},
                                           TriggerPairCase{"BladeFirstSwaying", true, true}),
                         [](const auto& c) { return std::string(c.param.name); });

// A car parked inside a gate, for what happens when one of them leaves the world.
struct Parked {
  // The pointers are borrowed from the scene and must not be used after it is gone. Once the car
  // is destroyed, `car` and `carBox` must not be touched either.
  explicit Parked(PhysicsScene& s) {
    engine::Entity* gate = s.entity("Gate", Vec3(0.0f));
    gateBox = s.box(*gate, Vec3(2.0f));
    gateBox->setTrigger(true);
    touches = gate->add<TouchLog>();
    car = s.entity("Car", Vec3(0.0f));
    car->add<engine::RigidBody>();
    carBox = s.box(*car, Vec3(0.5f));
  }
  engine::Entity* car;
  engine::BoxCollider* carBox;
  engine::BoxCollider* gateBox;
  TouchLog* touches;
};

struct LeaveCase {
  const char* name;
  std::function<void(PhysicsScene&, Parked&)> leave;
  std::function<void(Parked&)> comeBack;  // null: it cannot come back
};

class LeavingWhileInside : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingWhileInside, EndsWithoutAnExitAndComingBackEntersAgain) {
  PhysicsScene s;
  Parked p(s);
  // The second step shows that an overlap that continues is not reported as a new enter.
  s.steps(2);
  ASSERT_EQ(p.touches->lines, std::vector<std::string>{"enter Car/0"});

  GetParam().leave(s, p);
  s.steps(3);
  EXPECT_EQ(p.touches->lines, std::vector<std::string>{"enter Car/0"});
  // The destroyed car ends here, before the lines below would use `p.car`.
  if (!GetParam().comeBack) return;

  GetParam().comeBack(p);
  s.steps(2);
  // Leaving by movement does give an exit, so this shows that the pair is tracked normally again
  // after coming back. At x = 5 the car's box starts at 4.75, well past the gate's edge at 1.
  p.car->setPosition(Vec3(5.0f, 0.0f, 0.0f));
  s.steps(2);
  EXPECT_EQ(p.touches->lines, (std::vector<std::string>{"enter Car/0", "enter Car/0", "exit Car/0"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingWhileInside,
    ::testing::Values(
        LeaveCase{"ColliderSwitchedOff", [](PhysicsScene&, Parked& p) { p.carBox->setEnabled(false); },
                  [](Parked& p) { p.carBox->setEnabled(true); }},
        LeaveCase{"EntitySwitchedOff", [](PhysicsScene&, Parked& p) { p.car->setActive(false); },
                  [](Parked& p) { p.car->setActive(true); }},
        LeaveCase{"TriggerSwitchedOff", [](PhysicsScene&, Parked& p) { p.gateBox->setEnabled(false); },
                  [](Parked& p) { p.gateBox->setEnabled(true); }},
        LeaveCase{"EntityDestroyed", [](PhysicsScene& s, Parked& p) { s.scene().destroy(*p.car); }, nullptr}),
    [](const auto& c) { return std::string(c.param.name); });

// Neither the car nor the gate moves, but one of their boxes is moved off the other by a
// setter: the overlap found at the earlier steps must not be taken as still holding.
struct ReshapeCase {
  const char* name;
  std::function<void(Parked&)> reshape;
};

class ReshapedWhileStill : public ::testing::TestWithParam<ReshapeCase> {};

TEST_P(ReshapedWhileStill, TheCarLeavesTheGate) {
  PhysicsScene s;
  Parked p(s);
  // The first step reports the enter and the later ones find both entities at rest, so the overlap
  // is an old one when the box changes.
  s.steps(3);
  ASSERT_EQ(p.touches->lines, std::vector<std::string>{"enter Car/0"});
  GetParam().reshape(p);
  s.steps(2);
  EXPECT_EQ(p.touches->lines, (std::vector<std::string>{"enter Car/0", "exit Car/0"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ReshapedWhileStill,
    ::testing::Values(ReshapeCase{"CarBoxCentreMoved", [](Parked& p) { p.carBox->setCenter(Vec3(5.0f, 0.0f, 0.0f)); }},
                      ReshapeCase{"GateBoxCentreMoved", [](Parked& p) { p.gateBox->setCenter(Vec3(0.0f, 5.0f, 0.0f)); }},
                      ReshapeCase{"GateBoxShrunkAwayFromTheCar",
                                  [](Parked& p) {
                                    // Shrinking alone would leave the gate at +-0.1, still inside
                                    // the car's +-0.25. Moving its centre as well puts it at z 0.8
                                    // to 1.0. No step runs between the two setters, so only the
                                    // final shape is tested.
                                    p.gateBox->setSize(Vec3(0.2f));
                                    p.gateBox->setCenter(Vec3(0.0f, 0.0f, 0.9f));
                                  }}),
    [](const auto& c) { return std::string(c.param.name); });

// Two gates side by side, apart from each other, and a car of two colliders spanning both.
struct TwoGates {
  // First spans x -2.5 to -0.5 and Second 0.5 to 2.5. Both car boxes span -1 to 1, so each
  // overlaps each gate by 0.5 and four pairs begin in the same step.
  explicit TwoGates(PhysicsScene& s) {
    engine::Entity* first = s.entity("First", Vec3(-1.5f, 0.0f, 0.0f));
    s.box(*first, Vec3(2.0f))->setTrigger(true);
    firstTouches = first->add<TouchLog>();
    engine::Entity* second = s.entity("Second", Vec3(1.5f, 0.0f, 0.0f));
    secondGate = s.box(*second, Vec3(2.0f));
    secondGate->setTrigger(true);
    secondTouches = second->add<TouchLog>();
    car = s.entity("Car", Vec3(0.0f));
    s.box(*car, Vec3(2.0f));
    rear = s.box(*car, Vec3(2.0f));
  }
  TouchLog* firstTouches;
  TouchLog* secondTouches;
  engine::BoxCollider* secondGate;
  engine::Entity* car;
  engine::BoxCollider* rear;
};

TEST(TriggerCallbacks, AnEnterMaySwitchOffWhatIsStillQueuedAndDestroyTheOtherEntity) {
  PhysicsScene s;
  TwoGates g(s);
  // The hook runs on the first of the four enters. It switches off Car/1 and the second gate and
  // destroys the car whose collider it was just handed, so the other three must be dropped.
  g.firstTouches->whenEntered = [&](engine::Collider&) {
    g.rear->setEnabled(false);
    g.secondGate->setEnabled(false);
    s.scene().destroy(*g.car);
  };
  s.steps(1);
  EXPECT_EQ(g.firstTouches->lines, std::vector<std::string>{"enter Car/0"});
  EXPECT_TRUE(g.secondTouches->lines.empty());
  EXPECT_EQ(s.scene().findPath("Car"), nullptr);

  // Further steps must bring neither a late enter nor an exit for the destroyed car.
  s.steps(3);
  EXPECT_EQ(g.firstTouches->lines, std::vector<std::string>{"enter Car/0"});
  EXPECT_TRUE(g.secondTouches->lines.empty());
}

TEST(TriggerCallbacks, AnExitMaySwitchOffWhatIsStillQueued) {
  PhysicsScene s;
  TwoGates g(s);
  s.steps(1);
  // Four exits fall due when the car jumps to y = 10. After the first, Car/1 and the second gate
  // are off, which covers the remaining three pairs, so the second gate hears no exit at all.
  g.firstTouches->whenLeft = [&](engine::Collider&) {
    g.rear->setEnabled(false);
    g.secondGate->setEnabled(false);
  };
  g.car->setPosition(Vec3(0.0f, 10.0f, 0.0f));
  s.steps(2);
  EXPECT_EQ(g.firstTouches->lines, (std::vector<std::string>{"enter Car/0", "enter Car/1", "exit Car/0"}));
  EXPECT_EQ(g.secondTouches->lines, (std::vector<std::string>{"enter Car/0", "enter Car/1"}));
}

}  // namespace
