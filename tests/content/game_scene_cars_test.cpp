// Every car of the catalogue, knocked over on the game's own tracks: its chassis and wheels
// fall onto the road and lie there, and the reset seats the whole car on its racer again. The
// second knock-over of a car comes after a reassembly switched its gravity off, so it is
// checked too.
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

// The chassis (the car's root) and its wheels: the parts a reassembly puts back.
std::vector<engine::Entity*> partsOf(const game::CarPlayerScript& car) {
  std::vector<engine::Entity*> parts{&car.entity()};
  for (game::CarWheel* wheel : car.entity().getInChildren<game::CarWheel>()) parts.push_back(&wheel->entity());
  return parts;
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
};

// Knocks every racer over where it stands, on flat road, and checks the fall and the reset.
void knockAndReset(GameWorld& w, std::vector<Racer>& racers, const std::string& where) {
  std::vector<float> roadTop;
  for (Racer& r : racers) {
    roadTop.push_back(r.script->entity().position().y - kRoadTopBelowPath);
    r.script->OnPlayerGetHit();
  }
  w.runFor(0.8);
  std::vector<std::vector<engine::Vec3>> before;
  for (Racer& r : racers) {
    before.emplace_back();
    for (engine::Entity* part : partsOf(*r.script->CPS)) before.back().push_back(part->position());
  }
  w.runFor(0.1);
  for (std::size_t i = 0; i < racers.size(); ++i) {
    const auto parts = partsOf(*racers[i].script->CPS);
    ASSERT_EQ(parts.size(), 5u) << "a chassis and four wheels";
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
    EXPECT_NEAR(glm::dot(car.entity().up(), r.script->entity().up()), 1.0f, 1e-4f) << "the chassis stands upright";
    const auto parts = partsOf(car);
    ASSERT_EQ(car.WheelPositions.size(), parts.size() - 1);
    for (std::size_t k = 1; k < parts.size(); ++k)
      EXPECT_NEAR(glm::distance(parts[k]->localPosition(), car.WheelPositions[k - 1]), 0.0f, 1e-5f) << parts[k]->name();
    for (engine::Entity* part : parts) EXPECT_TRUE(part->get<engine::RigidBody>()->isKinematic) << part->name();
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
      std::vector<Racer> racers{{"Player"}, {"AI/Op1"}, {"AI/Op2"}};
      for (Racer& r : racers) {
        r.script = racerAt(w, level + "/" + r.path);
        ASSERT_TRUE(r.script && r.script->CPS) << r.path;
      }
      const float finish = w.scene->findPath(level)->get<game::LevelScript>()->TotalLength;
      // Flat road at both: before any climb, and the last stretch.
      for (const float d : {6.0f, finish - 4.0f}) {
        const std::string where = "car " + std::to_string(car) + ", " + level + " at " + std::to_string(d);
        park(w, racers, d);
        knockAndReset(w, racers, where + ", first knock");
        knockAndReset(w, racers, where + ", second knock");
      }
    }
  }
}

}  // namespace
