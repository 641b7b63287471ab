#pragma once
// A car model built in code the way content authors them: a kinematic root with a box, four
// wheels and a loose shell, each with its own kinematic body and box.
#include <array>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "racer_world.h"
#include "racers/car_player_script.h"

namespace racers_test {

inline const std::array<engine::Vec3, 4> kWheelPlaces = {
    engine::Vec3(0.4f, -0.2f, 0.6f), engine::Vec3(-0.4f, -0.2f, 0.6f), engine::Vec3(0.4f, -0.2f, -0.6f),
    engine::Vec3(-0.4f, -0.2f, -0.6f)};

struct Car {
  engine::Entity* root = nullptr;
  game::CarPlayerScript* body = nullptr;
  std::array<engine::Entity*, 4> wheels{};
  engine::Entity* shell = nullptr;
};

inline void addPart(engine::Entity& e) {
  e.add<engine::RigidBody>();
  e.add<engine::BoxCollider>()->setSize({0.3f, 0.3f, 0.3f});
}

inline Car buildCar(RacerWorld& world, const std::string& name, engine::Entity* parent = nullptr) {
  Car car;
  car.root = world.make(name, parent);
  addPart(*car.root);
  car.body = car.root->add<game::CarPlayerScript>();
  for (std::size_t i = 0; i < car.wheels.size(); ++i) {
    car.wheels[i] = world.make("Wheel" + std::to_string(i), car.root);
    car.wheels[i]->setLocalPosition(kWheelPlaces[i]);
    addPart(*car.wheels[i]);
    car.wheels[i]->add<game::CarWheel>();
  }
  car.shell = world.make("Shell", car.root);
  car.shell->setLocalPosition({0.0f, 0.5f, 0.0f});
  addPart(*car.shell);
  return car;
}

}  // namespace racers_test
