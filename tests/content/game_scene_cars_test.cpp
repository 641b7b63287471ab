// Every car of the catalogue, knocked over on the game's own tracks: at the hit its own parts
// (body, top, bumpers, wheels) fly apart, then fall onto the road and lie there, and the reset
// puts every part back where the model has it, the car on its racer's seat. The second
// knock-over of a car comes after a reassembly switched its gravity off, so it is checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "flow/level_script.h"
#include "game_scene.h"
#include "garage/characters.h"
#include "racers/car_player_script.h"
#include "state/saved_progress.h"

namespace {

using content_test::chooseStoredLevel;
using content_test::loadGameScene;
using content_test::racerAt;
using content_test::waitForHud;
using testing_support::GameWorld;

// The road's collision top lies this far under the drawn surface (tools/game_scene/level.py).
constexpr float kRoadTopBelowPath = 0.08f;

// Within this time of the hit every part has left the others by this much.
constexpr double kFlyingApartWithin = 0.15;
constexpr float kApart = 0.06f;

// The parts a hit knocks loose: everything of the car with a body of its own.
std::vector<engine::Entity*> partsOf(const game::CarPlayerScript& car) {
  std::vector<engine::Entity*> parts;
  for (const auto& body : car.Rb) parts.push_back(&body->entity());
  return parts;
}

struct Pose {
  engine::Vec3 position;
  engine::Quat rotation;
};

std::vector<Pose> localPosesOf(const std::vector<engine::Entity*>& parts) {
  std::vector<Pose> out;
  for (const engine::Entity* part : parts) out.push_back({part->localPosition(), part->localRotation()});
  return out;
}

// The local poses the model gives the parts of `car` (the parts are the model's children),
// read from a fresh copy of it.
std::vector<Pose> authoredPosesOf(GameWorld& w, const game::CarPlayerScript& car, const engine::TemplateRef& model) {
  engine::Entity* copy = w.scene->instantiate(model, nullptr);
  std::vector<engine::Entity*> parts;
  for (const engine::Entity* part : partsOf(car)) parts.push_back(copy ? copy->findPath(part->name()) : nullptr);
  if (std::find(parts.begin(), parts.end(), nullptr) != parts.end()) return {};
  return localPosesOf(parts);
}

// How far each part is, on average, from the others.
std::vector<float> spreadOf(const std::vector<engine::Entity*>& parts) {
  std::vector<float> out;
  for (const engine::Entity* part : parts) {
    float sum = 0.0f;
    for (const engine::Entity* other : parts) sum += glm::distance(part->position(), other->position());
    out.push_back(sum / static_cast<float>(parts.size() - 1));
  }
  return out;
}

// The lowest world height of a part's collision box.
float bottomOf(const engine::Entity& part) {
  const auto* box = part.get<engine::BoxCollider>();
  if (!box) return NAN;
  const engine::Mat4 toWorld = part.localToWorld();
  float lowest = INFINITY;
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    const engine::Vec3 local = box->center + 0.5f * sign * box->size;
    lowest = std::min(lowest, (toWorld * engine::Vec4(local, 1.0f)).y);
  }
  return lowest;
}

struct Racer {
  const char* path;
  game::PlayerScript* script = nullptr;
  std::vector<Pose> authored;  // the parts' local poses as the model has them
};

// Knocks every racer over where it stands, on flat road, and checks the fall and the reset.
void knockAndReset(GameWorld& w, std::vector<Racer>& racers, const std::string& where) {
  std::vector<float> roadTop;
  std::vector<std::vector<float>> spreadAtHit;
  for (Racer& r : racers) {
    roadTop.push_back(r.script->entity().position().y - kRoadTopBelowPath);
    spreadAtHit.push_back(spreadOf(partsOf(*r.script->CPS)));
    r.script->OnPlayerGetHit();
  }
  w.runFor(kFlyingApartWithin);
  for (std::size_t i = 0; i < racers.size(); ++i) {
    const auto parts = partsOf(*racers[i].script->CPS);
    ASSERT_EQ(parts.size(), 8u) << "a body, a top, two bumpers and four wheels";
    const std::vector<float> spread = spreadOf(parts);
    for (std::size_t k = 0; k < parts.size(); ++k)
      EXPECT_GT(spread[k] - spreadAtHit[i][k], kApart)
          << where << ", " << racers[i].path << ", part " << parts[k]->name() << " flies apart from the others at the hit";
  }
  w.runFor(0.8 - kFlyingApartWithin);
  std::vector<std::vector<engine::Vec3>> before;
  for (Racer& r : racers) {
    before.emplace_back();
    for (engine::Entity* part : partsOf(*r.script->CPS)) before.back().push_back(part->position());
  }
  w.runFor(0.1);
  for (std::size_t i = 0; i < racers.size(); ++i) {
    const auto parts = partsOf(*racers[i].script->CPS);
    for (std::size_t k = 0; k < parts.size(); ++k) {
      SCOPED_TRACE(where + ", " + racers[i].path + ", part " + parts[k]->name());
      EXPECT_NEAR(bottomOf(*parts[k]), roadTop[i], 0.03f) << "the part lies on the road";
      EXPECT_LT(glm::distance(parts[k]->position(), before[i][k]), 0.01f) << "the part has come to rest";
    }
  }
  w.runFor(0.15);  // the reset, 1 s after the knock
  for (Racer& r : racers) {
    SCOPED_TRACE(where + ", " + r.path);
    ASSERT_TRUE(r.script->CanMove) << "the reset has run";
    game::CarPlayerScript& car = *r.script->CPS;
    const engine::Vec3 seat = car.entity().localPosition();
    EXPECT_NEAR(glm::distance(seat, engine::Vec3(0.0f, r.script->Y_OffSet, 1.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(car.entity().up(), r.script->entity().up()), 1.0f, 1e-4f) << "the car stands upright";
    const auto parts = partsOf(car);
    const std::vector<Pose> now = localPosesOf(parts);
    ASSERT_EQ(now.size(), r.authored.size());
    for (std::size_t k = 0; k < parts.size(); ++k) {
      EXPECT_NEAR(glm::distance(now[k].position, r.authored[k].position), 0.0f, 1e-5f) << parts[k]->name() << " is back";
      if (parts[k]->get<game::CarWheel>()) {
        // A rebuilt opponent drives on at once, and its wheels turn about their axles.
        const engine::Vec3 axle(1.0f, 0.0f, 0.0f);
        EXPECT_NEAR(glm::dot(now[k].rotation * axle, r.authored[k].rotation * axle), 1.0f, 1e-5f) << parts[k]->name() << " is on its axle";
      } else {
        EXPECT_NEAR(std::abs(glm::dot(now[k].rotation, r.authored[k].rotation)), 1.0f, 1e-5f) << parts[k]->name() << " is turned back";
      }
      EXPECT_TRUE(parts[k]->get<engine::RigidBody>()->isKinematic) << parts[k]->name();
    }
  }
}

// Parks the racers at `distance`, still, and gives the physics a moment to follow.
void park(GameWorld& w, std::vector<Racer>& racers, float distance) {
  for (Racer& r : racers) {
    r.script->PF->speed = 0.0f;
    r.script->PF->distanceTravelled = distance;
  }
  w.run(2);
}

TEST(GameSceneCars, EveryCarFallsOntoTheRoadAndIsRebuiltWholeOnItsSeat) {
  const int levels[] = {0, 3, 30, 59};  // a straight start, climbs, a long winding track
  for (int car = 0; car < 4; ++car) {
    for (int n : levels) {
      GameWorld w(static_cast<std::uint64_t>(car * 100 + n));
      chooseStoredLevel(w, 1, n);
      w.prefs.setInt(game::progress::kCurrentSelectedCar, car);
      loadGameScene(w);
      w.run(1);
      ASSERT_TRUE(waitForHud(w, 6.0));
      const std::string level = "Levels/L" + std::string(n < 10 ? "0" : "") + std::to_string(n);
      ASSERT_EQ(w.controller()->Skins->AvailableCars.size(), 4u) << "every car of the catalogue is covered";
      // The car alone: no hazard may knock it again while it is checked.
      if (engine::Entity* hazards = w.scene->findPath(level + "/Hazards")) hazards->setActive(false);
      std::vector<Racer> racers{{"Player", nullptr, {}}, {"AI/Op1", nullptr, {}}, {"AI/Op2", nullptr, {}}};
      for (Racer& r : racers) {
        r.script = racerAt(w, level + "/" + r.path);
        ASSERT_TRUE(r.script && r.script->CPS) << r.path;
        const auto& cars = w.controller()->Skins->AvailableCars;
        // Each catalogue car's model is named after it.
        const std::string drives = r.script->CPS->entity().name();
        const auto model = std::find_if(cars.begin(), cars.end(), [&](const auto& c) { return "Car" + c.name == drives; });
        ASSERT_NE(model, cars.end()) << r.path << " drives " << drives;
        r.authored = authoredPosesOf(w, *r.script->CPS, model->CarPrefab);
        ASSERT_EQ(r.authored.size(), 8u) << r.path;
      }
      const float finish = w.scene->findPath(level)->get<game::LevelScript>()->TotalLength;
      // Flat road at both: before any climb, and the last stretch.
      for (const float d : {6.0f, finish - 4.0f}) {
        const std::string where = "car " + std::to_string(car) + ", " + level + " at " + std::to_string(d);
        // One car at a time: the parts of cars knocked over side by side land on one another.
        // The reset put the racer back at a checkpoint: it is parked on the flat road again,
        // where the road's height is known all round, for the second knock.
        for (Racer& r : racers) {
          std::vector<Racer> alone{r};
          for (const char* knock : {", first knock", ", second knock"}) {
            park(w, racers, d);
            knockAndReset(w, alone, where + knock);
          }
        }
      }
    }
  }
}

}  // namespace
