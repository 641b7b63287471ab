// The race camera's fade, headless: what it fades, what it brings back, and what it leaves alone,
// across the changes of a race that make it look at its level afresh.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "racers/hazards/hazard_world.h"

namespace {

using engine::Vec3;
using hazards_test::HazardWorld;

// A car seen from its camera; a bar between them, a see-through pane off to the side, and a
// switched-off sign standing in the line of sight.
constexpr const char* kScene = R"({"materials": {"Red": {"_Color": [0.85, 0.12, 0.1, 1]}, "Grey": {"_Color": [0.5, 0.5, 0.55, 1]},
                                  "Glass": {"_Color": [0.7, 0.8, 0.9, 0.5]}},
  "scene": [
    {"name": "Level", "children": [
      {"name": "Car", "position": [0, 0, 4], "components": [{"type": "Renderer", "materials": ["Red"]}]},
      {"name": "Bar", "position": [0, 1.6, 1.5], "scale": [3, 1.2, 0.3], "components": [{"type": "Renderer", "materials": ["Grey"]}]},
      {"name": "Pane", "position": [20, 0, 4], "components": [{"type": "Renderer", "materials": ["Glass"]}]},
      {"name": "Sign", "active": false, "position": [0, 1.2, 2.5], "components": [{"type": "Renderer", "materials": ["Grey"]}]}]},
    {"name": "Cam", "position": [0, 2.6, -2], "rotation": [20, 0, 0], "components": [
      {"type": "KeepCarInSight", "Target": "Level/Car", "Watched": "Level", "TargetHeight": 0.2}]}]})";

struct FadeWorld {
  FadeWorld() { world.load(kScene); }
  float alphaOf(const char* path) { return world.get<engine::Renderer>(path)->sharedMaterial()->getColor("_Color").w; }
  engine::Entity& at(const char* path) { return *world.at(path); }
  void halfASecond() { world.run(30); }
  HazardWorld world;
};

TEST(KeepCarInSight, WhatStandsInTheWayFadesAndComesBackOnceMovedEvenWhenTheLevelChangedMeanwhile) {
  FadeWorld w;
  w.halfASecond();
  EXPECT_FLOAT_EQ(w.alphaOf("Level/Bar"), 0.2f) << "in the way";
  EXPECT_EQ(w.alphaOf("Level/Car"), 1.0f) << "the car never fades";

  // Moved on, and in the same frame the level changes (a cannon ball is made): it comes back.
  w.at("Level/Bar").setLocalPosition(Vec3(8, 1.6, 1.5));
  w.world.scene->createEntity("Ball", &w.at("Level"))->add<engine::Renderer>();
  w.world.run(2);
  EXPECT_GT(w.alphaOf("Level/Bar"), 0.2f) << "on its way back";
  EXPECT_LT(w.alphaOf("Level/Bar"), 1.0f);
  w.halfASecond();
  EXPECT_EQ(w.alphaOf("Level/Bar"), 1.0f);
}

TEST(KeepCarInSight, APartSwitchedOnInTheWayFadesAndOneSeeThroughOfItsOwnIsLeftAlone) {
  FadeWorld w;
  w.at("Level/Bar").setActive(false);
  w.halfASecond();
  EXPECT_EQ(w.alphaOf("Level/Pane"), 0.5f) << "out of the way, as authored";

  w.at("Level/Sign").setActive(true);
  w.halfASecond();
  EXPECT_FLOAT_EQ(w.alphaOf("Level/Sign"), 0.2f);
  w.at("Level/Sign").setActive(false);
  w.halfASecond();
  w.at("Level/Bar").setActive(true);  // built long ago: no change of the tree
  w.halfASecond();
  EXPECT_FLOAT_EQ(w.alphaOf("Level/Bar"), 0.2f);
  EXPECT_FLOAT_EQ(w.alphaOf("Level/Sign"), 0.2f) << "switched off, it stays as it was";
  EXPECT_EQ(w.alphaOf("Level/Pane"), 0.5f);
}

}  // namespace
