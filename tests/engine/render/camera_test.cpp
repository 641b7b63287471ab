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
    c->setMain(isMain);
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

// The answer is kept between asks; each kind of change that can give another answer is seen.
TEST_F(MainCamera, EachChangeThatCanGiveAnotherMainCameraIsSeen) {
  engine::Scene& s = *world.scene;
  const auto main = [&] { return engine::Camera::main(s); };
  engine::Entity* rig = s.createEntity("Rig");
  engine::Camera* first = camera("First", true, rig);
  engine::Camera* second = camera("Second", false);
  EXPECT_EQ(main(), first);
  first->setMain(false);
  second->setMain(true);
  EXPECT_EQ(main(), second) << "marks changed";
  first->setMain(true);
  EXPECT_EQ(main(), first) << "marked again";
  rig->setParent(&second->entity());
  EXPECT_EQ(main(), second) << "moved under the other camera's entity, so after it in scene order";
  rig->setParent(nullptr);
  second->entity().setActive(false);
  EXPECT_EQ(main(), first) << "the other switched off";
  first->setMain(false);
  EXPECT_EQ(main(), first) << "no mark left: the first active one";
  engine::Camera* onRig = rig->add<engine::Camera>();
  EXPECT_EQ(main(), onRig) << "a camera put on an entity before the first one in scene order";
  engine::Entity* copy = s.clone(*rig, nullptr);
  copy->get<engine::Camera>()->setMain(true);
  EXPECT_EQ(main(), copy->get<engine::Camera>()) << "a copy with a marked camera";
  s.destroy(*copy);
  world.run(1);
  EXPECT_EQ(main(), onRig) << "the copy destroyed";
  second->entity().setActive(true);
  EXPECT_EQ(main(), second) << "switched on again";
}

}  // namespace
