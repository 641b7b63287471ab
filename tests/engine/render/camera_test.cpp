// Which camera is the main one: the window shows it and the camera shake moves its parent.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/register_render.h"
#include "support/test_world.h"

namespace {

class MainCamera : public ::testing::Test {
 protected:
  MainCamera() : world(registry) { engine::registerRender(registry); }
  engine::Camera* camera(const char* name, bool isMain, engine::Entity* parent = nullptr) {
    auto* c = world.scene->createEntity(name, parent)->add<engine::Camera>();
    c->isMain = isMain;
    return c;
  }
  engine::Registry registry;
  testing_support::TestWorld world;
};

TEST_F(MainCamera, PicksTheFirstActiveCameraMarkedMain) {
  engine::Entity* level1 = world.scene->createEntity("Level1");
  engine::Entity* level2 = world.scene->createEntity("Level2");
  engine::Camera* overview = camera("Overview", false);
  engine::Camera* inLevel1 = camera("Cam", true, level1);
  engine::Camera* inLevel2 = camera("Cam", true, level2);
  engine::Camera* spare = camera("Spare", true);

  EXPECT_EQ(engine::Camera::main(*world.scene), inLevel1);
  level1->setActive(false);  // switched-off levels hide their cameras
  EXPECT_EQ(engine::Camera::main(*world.scene), inLevel2);
  inLevel2->setEnabled(false);
  EXPECT_EQ(engine::Camera::main(*world.scene), spare);
  spare->entity().setActive(false);
  EXPECT_EQ(engine::Camera::main(*world.scene), overview) << "no main camera left: the first active one";
  overview->setEnabled(false);
  EXPECT_EQ(engine::Camera::main(*world.scene), nullptr);
}

}  // namespace
