// What a ghost car draws of its model: the parts that make the car's shape, not the details lying
// within them, nor its shadow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/replay/ghost_car.h"
#include "engine/render/renderer.h"
#include "racers/hazards/hazard_world.h"

namespace {

using hazards_test::HazardWorld;

// A small car: a body with a light set into its front and a bumper along it, a cabin on top with
// a roof lid, a wheel of a tyre with a hub and a spoke a little wider than the tyre, a spoiler
// standing out behind, a switched-off part and a shadow.
constexpr const char* kModel = R"({"materials": {"Paint": {"_Color": [0.8, 0.1, 0.1, 1]}},
  "scene": [{"name": "Car", "position": [5, 0, 20], "rotation": [0, 90, 0], "children": [
    {"name": "Body", "position": [0, 0.5, 0], "scale": [1, 0.4, 2], "components": [{"type": "Renderer", "materials": ["Paint"]}],
     "children": [{"name": "Light", "position": [0.3, 0.1, 0.505], "scale": [0.2, 0.25, 0.02],
                   "components": [{"type": "Renderer", "materials": ["Paint"]}]}]},
    {"name": "Bumper", "position": [0, 0.35, 1.0], "scale": [1, 0.1, 0.1], "components": [{"type": "Renderer", "materials": ["Paint"]}]},
    {"name": "Top", "position": [0, 0.85, -0.2], "children": [
      {"name": "Cabin", "scale": [0.8, 0.3, 0.9], "components": [{"type": "Renderer", "materials": ["Paint"]}]},
      {"name": "Roof", "position": [0, 0.17, 0], "scale": [0.85, 0.05, 0.95], "components": [{"type": "Renderer", "materials": ["Paint"]}]}]},
    {"name": "Wheel", "position": [0.6, 0.25, 0.6], "children": [
      {"name": "Tyre", "rotation": [0, 0, 90], "scale": [0.45, 0.2, 0.45], "components": [{"type": "Renderer", "mesh": "cylinder", "materials": ["Paint"]}]},
      {"name": "Hub", "rotation": [0, 0, 90], "scale": [0.25, 0.22, 0.25], "components": [{"type": "Renderer", "mesh": "cylinder", "materials": ["Paint"]}]},
      {"name": "Spoke", "scale": [0.24, 0.05, 0.27], "components": [{"type": "Renderer", "materials": ["Paint"]}]}]},
    {"name": "Spoiler", "position": [0, 0.9, -1.3], "scale": [0.9, 0.05, 0.3], "components": [{"type": "Renderer", "materials": ["Paint"]}]},
    {"name": "Flag", "active": false, "position": [0, 2, 0], "components": [{"type": "Renderer", "materials": ["Paint"]}]},
    {"name": "Shadow", "scale": [1.5, 1, 2.3], "components": [{"type": "Renderer", "mesh": "shadow", "materials": ["Paint"]}]}]}]})";

TEST(GhostCarOutline, TheBodyCabinTyreAndWhatStandsOutAreDrawnBiggestFirstTheirDetailsAndTheShadowAreNot) {
  HazardWorld world;
  world.load(kModel);
  std::vector<std::string> drawn;
  for (const engine::Renderer* r : app::replay::outlineParts(*world.at("Car"))) drawn.push_back(r->entity().name());
  EXPECT_EQ(drawn, (std::vector<std::string>{"Body", "Cabin", "Tyre", "Spoiler"}));
}

}  // namespace
