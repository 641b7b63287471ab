// On the late levels, where the other lanes' hazards swing through the camera's view, nothing of
// the level stays solid across the line from the race camera to the player's car for longer
// than its fade takes: the car is always in sight.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game_scene.h"

namespace {

using testing_support::GameWorld;

// Whether the segment from `from` to `to` passes through the unit box that `localToWorld`
// places: the segment taken into the box's own space, exactly, with no margin.
bool throughBox(const engine::Mat4& localToWorld, engine::Vec3 from, engine::Vec3 to) {
  const engine::Mat4 toLocal = glm::inverse(localToWorld);
  const engine::Vec3 a(toLocal * engine::Vec4(from, 1.0f)), b(toLocal * engine::Vec4(to, 1.0f));
  float enter = 0.0f, leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = b[axis] - a[axis];
    if (std::abs(d) < 1e-7f) {
      if (std::abs(a[axis]) > 0.5f) return false;
      continue;
    }
    float t0 = (-0.5f - a[axis]) / d, t1 = (0.5f - a[axis]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

bool partOf(const engine::Entity& e, const engine::Entity& car) {
  for (const engine::Entity* at = &e; at; at = at->parent())
    if (at == &car) return true;
  return false;
}

TEST(GameSceneCarInSight, WhatCrossesTheLineFromTheCameraToTheCarFades) {
  int crossings = 0;
  for (int level : {47, 58}) {
    SCOPED_TRACE("level index " + std::to_string(level));
    GameWorld w(3);
    content_test::chooseStoredLevel(w, 1, level);
    content_test::loadGameScene(w);
    ASSERT_TRUE(content_test::waitForHud(w, 10.0));
    char path[32];
    std::snprintf(path, sizeof path, "Levels/L%02d", level);
    engine::Entity& lvl = *w.scene->findPath(path);
    const engine::Entity& car = *lvl.findPath("Player/Box");
    const engine::Entity& cam = *lvl.findPath("Player/Rig/Cam");
    engine::pressByPath(*w.scene, content_test::kHold);
    std::map<const engine::Renderer*, int> framesAcross;
    for (int frame = 0; frame < 60 * 20; ++frame) {
      if (frame % 60 == 0) {  // held again every second: a knock-over leaves the car standing
        engine::releaseByPath(*w.scene, content_test::kHold);
        engine::pressByPath(*w.scene, content_test::kHold);
      }
      w.run(1);
      const engine::Vec3 eye = cam.position(), target = car.position() + engine::Vec3(0, 0.5f, 0);
      const float length = glm::length(target - eye);
      const engine::Vec3 end = eye + (target - eye) * ((length - 1.2f) / length);
      for (const engine::Renderer* r : lvl.getInChildren<engine::Renderer>()) {
        if (!r->isActiveAndEnabled() || partOf(r->entity(), car)) continue;
        int& across = framesAcross[r];
        across = throughBox(r->entity().localToWorld(), eye, end) ? across + 1 : 0;
        if (across == 12) ++crossings;
        // A fifth of a second after it came across, it must be faded.
        if (across >= 12) {
          const float alpha = r->sharedMaterial() ? r->sharedMaterial()->getColor("_Color").w : 1.0f;
          ASSERT_LE(alpha, 0.25f) << r->entity().path() << " hides the car at frame " << frame;
        }
      }
    }
  }
  EXPECT_GT(crossings, 0) << "nothing stood between the camera and the car for long: the test saw nothing";
}

}  // namespace
