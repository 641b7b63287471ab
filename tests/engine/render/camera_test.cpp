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

// Asks for the main camera as its entity is switched off, before the switch has reached the
// entity's children (a sound playing as an effect is replayed).
class AsksForTheMainCamera final : public engine::Component {
 public:
  void onDisable() override { seen = engine::Camera::main(scene()); }
  engine::Camera* seen = nullptr;
};

// A switch above a camera is seen at once however the camera came into the tree: built with the
// scene, built later with a switched-off part, copied from a template or a live entity, moved.
TEST_F(MainCamera, SwitchesAboveACameraAreSeenWhereverItCameFrom) {
  constexpr const char* kScene = R"({
    "templates": {"Rig": {"name": "Rig", "children": [{"name": "Cam", "components": [{"type": "Camera", "main": true}]}]}},
    "scene": [
      {"name": "Stage", "children": [{"name": "Booth", "children": [{"name": "Cam", "components": [{"type": "Camera", "main": true}]}]},
                                     {"name": "Dust"}]},
      {"name": "Wings", "active": false,
       "children": [{"name": "Loft", "children": [{"name": "Cam", "components": [{"type": "Camera", "main": true}]}]}]},
      {"name": "Fallback", "components": [{"type": "Camera"}]}]})";
  world.loadText(kScene);
  engine::Scene& s = *world.scene;
  const auto main = [&] { return engine::Camera::main(s); };
  const auto cameraAt = [&](const char* path) { return s.findPath(path)->get<engine::Camera>(); };
  // The main camera as seen from inside the switch, which must already be what it is after it.
  const auto seenSwitchingOff = [&](engine::Entity* e) {
    auto* asker = e->get<AsksForTheMainCamera>();
    if (!asker) asker = e->add<AsksForTheMainCamera>();
    EXPECT_NE(main(), nullptr);  // the answer before the switch is kept
    e->setActive(false);
    EXPECT_EQ(asker->seen, main()) << e->name();
    return asker->seen;
  };
  engine::Entity* stage = s.findPath("Stage");
  engine::Entity* wings = s.findPath("Wings");
  engine::Camera* fallback = cameraAt("Fallback");

  EXPECT_EQ(seenSwitchingOff(s.findPath("Stage/Dust")), cameraAt("Stage/Booth/Cam")) << "no camera below it";
  EXPECT_EQ(seenSwitchingOff(stage), fallback) << "built with the scene, two levels below the switch";
  wings->setActive(true);
  EXPECT_EQ(main(), cameraAt("Wings/Loft/Cam")) << "a part built when switched on";
  EXPECT_EQ(seenSwitchingOff(wings), fallback) << "a part built when switched on";

  engine::Entity* holder = s.createEntity("Holder");
  engine::Entity* rig = s.instantiate(*s.asset()->findTemplate("Rig"), holder);
  engine::Camera* rigCamera = rig->findChild("Cam")->get<engine::Camera>();
  EXPECT_EQ(main(), rigCamera) << "copied from a template";
  EXPECT_EQ(seenSwitchingOff(holder), fallback) << "a template's copy below the switch";
  holder->setActive(true);

  engine::Entity* copy = s.clone(*holder, nullptr);
  engine::Camera* copyCamera = copy->findPath("Rig/Cam")->get<engine::Camera>();
  EXPECT_EQ(seenSwitchingOff(holder), copyCamera);
  EXPECT_EQ(seenSwitchingOff(copy), fallback) << "a live entity's copy below the switch";

  stage->setActive(true);
  rig->setParent(stage);
  EXPECT_EQ(seenSwitchingOff(s.findPath("Stage/Booth")), rigCamera) << "moved below Stage";
  EXPECT_EQ(seenSwitchingOff(stage), fallback) << "moved below Stage";
  rig->setParent(holder);
  holder->setActive(true);
  EXPECT_EQ(main(), rigCamera);
  EXPECT_EQ(seenSwitchingOff(holder), fallback) << "moved back below Holder";

  engine::Entity* spot = s.createEntity("Spot");
  engine::Camera* spotCamera = s.createEntity("Cam", spot)->add<engine::Camera>();
  spotCamera->setMain(true);
  EXPECT_EQ(main(), spotCamera);
  EXPECT_EQ(seenSwitchingOff(spot), fallback) << "a camera put on a live entity";
}

}  // namespace
