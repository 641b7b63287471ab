// The race camera's kept list of its level's renderers: it must find what a fresh walk of the
// level finds after every kind of change a race makes, and each renderer's box and colour must
// be as its entity and material stand now.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "presentation/watched_renderers.h"
#include "racers/hazards/hazard_world.h"
#include "support/expect_near.h"

namespace {

using engine::Vec3;
using hazards_test::HazardWorld;
using testing_support::expectNear;

// A level with the car in it, a switched-off part never built yet, and a renderer outside.
constexpr const char* kLevel = R"({"materials": {"Grey": {"_Color": [0.5, 0.5, 0.5, 1]}},
  "scene": [
    {"name": "Level", "children": [
      {"name": "Road", "components": [{"type": "Renderer", "materials": ["Grey"]}]},
      {"name": "Hammer", "children": [{"name": "Head", "components": [{"type": "Renderer", "materials": ["Grey"]}]}]},
      {"name": "Spare", "active": false, "children": [
        {"name": "Bolt", "components": [{"type": "Renderer", "materials": ["Grey"]}]}]},
      {"name": "Coins", "children": [
        {"name": "Coin0", "components": [{"type": "Renderer", "materials": ["Grey"]}]},
        {"name": "Coin1", "components": [{"type": "Renderer", "materials": ["Grey"]}]}]},
      {"name": "Car", "children": [
        {"name": "Body", "components": [{"type": "Renderer", "materials": ["Grey"]}]},
        {"name": "Wheel", "components": [{"type": "Renderer", "materials": ["Grey"]}]}]}]},
    {"name": "Outside", "components": [{"type": "Renderer", "materials": ["Grey"]}]}]})";

// One change to the scene, and what it stands for in a race.
struct Change {
  // Goes to SCOPED_TRACE, so a failed expectation names the step it came after.
  const char* change;
  // Captures the test's locals by reference, so a table of these must not outlive the world it was
  // built around.
  std::function<void()> make;
};

// What the fade looks at: the renderers that are switched on and not the car's, by their
// entity's path.
std::vector<std::string> shown(const std::vector<const engine::Renderer*>& renderers, const engine::Entity& car) {
  // Paths stay in the order given and are compared as whole vectors, so a renderer that is
  // missing, listed twice or out of order fails the test.
  std::vector<std::string> out;
  // The same filter runs over both lists, so either may hold switched-off renderers or the car's
  // own without a mismatch.
  for (const engine::Renderer* r : renderers)
    if (r->isActiveAndEnabled() && &r->entity() != &car && !r->entity().isDescendantOf(car))
      out.push_back(r->entity().path());
  return out;
}

// Plays the steps in order on one world, each starting from what the last one left, and compares
// the kept list with a new walk after each.
TEST(WatchedRenderers, AfterEveryChangeARaceMakesTheListFindsWhatAFreshWalkOfTheLevelFinds) {
  HazardWorld world;
  world.load(kLevel);
  engine::Scene& scene = *world.scene;
  // Held by reference for the whole test, which works because no step destroys the level or the
  // car.
  engine::Entity& level = *world.at("Level");
  engine::Entity& car = *world.at("Level/Car");
  // The order matters: Coin0 stays off while its parent goes off and on, until its own step puts
  // it back. Paths are looked up when a step runs, so each must still exist then. Wheel is
  // filtered out while under the car and must show as Level/Wheel once moved; Road must drop out
  // once it hangs under Outside.
  const Change steps[] = {
      {"nothing yet", [] {}},
      {"a part never built is switched on", [&] { world.at("Level/Spare")->setActive(true); }},
      {"it is switched off again", [&] { world.at("Level/Spare")->setActive(false); }},
      {"and on again, built by now", [&] { world.at("Level/Spare")->setActive(true); }},
      {"a coin is picked up (switched off)", [&] { world.at("Level/Coins/Coin0")->setActive(false); }},
      {"every coin goes at once", [&] { world.at("Level/Coins")->setActive(false); }},
      {"the coins come back, the picked one still off", [&] { world.at("Level/Coins")->setActive(true); }},
      {"a renderer is switched off", [&] { world.at("Level/Hammer/Head")->get<engine::Renderer>()->setEnabled(false); }},
      {"and on", [&] { world.at("Level/Hammer/Head")->get<engine::Renderer>()->setEnabled(true); }},
      {"a cannon ball is made under the hammer",
       [&] { scene.createEntity("Ball", world.at("Level/Hammer"))->add<engine::Renderer>(); }},
      {"the picked coin is put back, after a fresh walk", [&] { world.at("Level/Coins/Coin0")->setActive(true); }},
      {"a renderer is added to an entity of the level", [&] { world.at("Level/Coins")->add<engine::Renderer>(); }},
      {"a wheel flies off the car into the level", [&] { world.at("Level/Car/Wheel")->setParent(&level); }},
      {"the road is moved out of the level", [&] { world.at("Level/Road")->setParent(world.at("Outside")); }},
      {"a coin is destroyed", [&] {
         scene.destroy(*world.at("Level/Coins/Coin1"));
         // The comparison comes after a full frame, so this step says nothing about the list
         // between the destroy call and the end of that frame.
         world.run(1);
       }},
      {"the hammer is destroyed", [&] {
         // By now the hammer holds the Ball made by an earlier step as well as the Head loaded
         // with the level.
         scene.destroy(*world.at("Level/Hammer"));
         world.run(1);
       }},
  };
  // Made once, outside the loop: a new one for each step would have nothing stale to get wrong.
  game::WatchedRenderers watched;
  for (const Change& step : steps) {
    SCOPED_TRACE(step.change);
    step.make();
    // Collected anew at each step, because a destroy step can leave earlier renderer pointers
    // dangling.
    std::vector<const engine::Renderer*> kept;
    for (const game::WatchedPart& part : watched.of(level, car)) kept.push_back(&part.renderer());
    const auto walked = level.getInChildren<engine::Renderer>();
    EXPECT_EQ(shown(kept, car), shown({walked.begin(), walked.end()}, car));
  }
}

// The bounds of the unit cube's eight corners as `e` places them: worked out corner by corner.
game::WorldBox cornersOf(const engine::Entity& e) {
  // Starts inside out, so the first corner replaces both ends. This holds for coordinates within
  // 1e30 of zero.
  game::WorldBox box{Vec3(1e30f), Vec3(-1e30f)};
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the number pick the side in x, y and z: corner 5 is (0.5, -0.5, 0.5).
    const Vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
    // The 1 in w makes the matrix's translation count. All eight corners are needed, since under a
    // rotation any of them can be the outermost on some axis.
    const Vec3 world(e.localToWorld() * engine::Vec4(local, 1.0f));
    box.lo = glm::min(box.lo, world);
    box.hi = glm::max(box.hi, world);
  }
  return box;
}

// The moves add up from step to step, and the expected box is worked out afresh from the entity's
// matrix each time. At first look the arm's centre is (2, 1, 13) with half sizes 0.2, 0.2 and 3,
// so its box runs from (1.8, 0.8, 10) to (2.2, 1.2, 16).
TEST(WatchedRenderers, ABoxIsWhereItsEntityStandsNowAfterItOrAnythingAboveItMoved) {
  HazardWorld world;
  world.load(R"({"materials": {"Grey": {"_Color": [0.5, 0.5, 0.5, 1]}},
    "scene": [{"name": "Level", "children": [
      {"name": "Pivot", "position": [2, 1, 10], "children": [
        {"name": "Arm", "position": [0, 0, 3], "scale": [0.4, 0.4, 6],
         "components": [{"type": "Renderer", "materials": ["Grey"]}]}]},
      {"name": "Tree", "position": [-4, 0, 12], "components": [{"type": "Renderer", "materials": ["Grey"]}]}]},
      {"name": "Car"}]})");
  engine::Entity& level = *world.at("Level");
  engine::Entity& pivot = *world.at("Level/Pivot");
  engine::Entity& arm = *world.at("Level/Pivot/Arm");
  const Change steps[] = {
      {"first look", [] {}},
      {"nothing moved", [] {}},
      {"the pivot swings", [&] { pivot.setLocalEuler(Vec3(0, 0, 70)); }},
      {"it swings on", [&] { pivot.setLocalEuler(Vec3(30, 0, 140)); }},
      {"the arm itself slides", [&] { arm.setLocalPosition(Vec3(0, 1, 2)); }},
      {"the arm grows", [&] { arm.setLocalScale(Vec3(1, 2, 3)); }},
      {"the whole level moves", [&] { level.setLocalPosition(Vec3(0, -2, 50)); }},
      {"the arm is hung elsewhere", [&] { arm.setParent(world.at("Level/Tree"), false); }},
  };
  game::WatchedRenderers watched;
  for (const Change& step : steps) {
    SCOPED_TRACE(step.change);
    step.make();
    // The tree is checked at each step too, so a box that should stay put while the arm moves is
    // covered as well.
    for (game::WatchedPart& part : watched.of(level, *world.at("Car"))) {
      SCOPED_TRACE(part.renderer().entity().path());
      const game::WorldBox expected = cornersOf(part.renderer().entity());
      expectNear(part.box().lo, expected.lo);
      expectNear(part.box().hi, expected.hi);
    }
  }
}

// The alpha expected is that of `_Color` on the first slot's material, or 1 when there is no such
// colour, no material or no slot.
TEST(WatchedRenderers, AColourIsWhatTheFirstSlotHoldsNowRecolouredInPlaceOrReplaced) {
  HazardWorld world;
  world.load(R"({"materials": {"Grey": {"_Color": [0.5, 0.5, 0.5, 1]}, "Glass": {"_Color": [0.8, 0.9, 1, 0.5]}},
    "scene": [{"name": "Level", "children": [
      {"name": "Sign", "components": [{"type": "Renderer", "materials": ["Grey", "Glass"]}]}]}, {"name": "Car"}]})");
  engine::Entity& level = *world.at("Level");
  auto& sign = *world.get<engine::Renderer>("Level/Sign");
  // A copy taken before any recolouring. The last step expects alpha 1 from it, so recolouring the
  // sign's own instance must leave the authored Grey as it was.
  const std::vector<engine::MaterialRef> authored = sign.materials();
  auto tinted = std::make_shared<engine::Material>("Tinted");  // a tint, but no main colour
  // The 0.3 would show up as the alpha if some colour other than `_Color` were read; the step that
  // uses this material expects 1.
  tinted->setColor("_Tint", {1, 1, 1, 0.3f});
  struct Step {
    const char* change;
    std::function<void()> make;
    // Compared exactly, with no tolerance, so the value must come through unchanged.
    float alpha;
  };
  // Some steps put another material in the slot, others recolour the one already there. Noticing
  // only a changed slot would miss the 0.7 and 0.4 steps, where the material stays the same and
  // its colour changes.
  const Step steps[] = {
      {"as authored", [] {}, 1.0f},
      {"recoloured through its own instance", [&] { sign.material().setColor("_Color", {1, 0, 0, 0.3f}); }, 0.3f},
      {"its instance recoloured again in place", [&] { sign.material().setColor("_Color", {1, 0, 0, 0.7f}); }, 0.7f},
      {"another material put in the slot", [&] { sign.setMaterials({authored[1], authored[0]}); }, 0.5f},
      {"a material with no main colour", [&] { sign.setMaterials({tinted}); }, 1.0f},
      {"then given one in place", [&] { tinted->setColor("_Color", {0, 0, 0, 0.4f}); }, 0.4f},
      {"an empty slot", [&] { sign.setMaterials({nullptr}); }, 1.0f},
      {"no slots at all", [&] { sign.setMaterials({}); }, 1.0f},
      {"the authored slots back", [&] { sign.setMaterials(authored); }, 1.0f},
  };
  game::WatchedRenderers watched;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    step.make();
    auto& parts = watched.of(level, *world.at("Car"));
    // Stops the test before `parts[0]` could index an empty list. The sign must stay listed even
    // with a null slot or no slots.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].alpha(), step.alpha);
  }
}

}  // namespace
