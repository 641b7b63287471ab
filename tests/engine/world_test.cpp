// A world is complete from a small description: what it is not given stands in, what it is
// given is used, and it tears down the scene before the systems and services it talks to.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/objects/component.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/data/registry.h"
#include "engine/physics/register_physics.h"
#include "engine/world.h"

namespace {

// On its way out it reaches a service it was given and one that stands in.
class Farewell : public engine::Component {
 public:
  void onDestroy() override {
    scene().audio().play("bye", 1.0f);
    scene().device().vibrate();
    scene().log().info("farewell");
  }
};

const engine::Registry& farewellRegistry() {
  static const engine::Registry* registry = [] {
    auto* r = new engine::Registry;
    engine::registerPhysics(*r);
    r->add<Farewell>("Farewell");
    return r;
  }();
  return *registry;
}

TEST(World, UsesTheServicesGivenAndStandsInForTheRest) {
  engine::Log own;
  engine::World world(farewellRegistry(), {.services = {.log = &own}});
  engine::Scene& scene = world.scene();
  EXPECT_EQ(&scene.log(), &own);
  EXPECT_EQ(&scene.random(), &world.standIns().random());
  EXPECT_EQ(&scene.prefs(), &world.standIns().prefs());
  EXPECT_EQ(&scene.device(), &world.standIns().device());
  EXPECT_EQ(&scene.audio(), &world.standIns().audio());
  EXPECT_EQ(&scene.ads(), &world.standIns().ads());
}

TEST(World, AStandInRandomSourceFollowsTheSeedItIsGiven) {
  engine::World a(farewellRegistry(), {.seed = 5});
  engine::World b(farewellRegistry(), {.seed = 5});
  for (int i = 0; i < 8; ++i) EXPECT_EQ(a.scene().random().range(0, 1000000), b.scene().random().range(0, 1000000));
}

TEST(World, TearsTheSceneDownWhileItsSystemsAndServicesAreStillThere) {
  engine::Log log;
  engine::HeadlessAudio audio;
  {
    engine::World world(farewellRegistry(), {.services = {.log = &log, .audio = &audio}});
    std::string errors;
    // A falling body belongs to the physics system, which must still be there when it goes.
    ASSERT_TRUE(world.loadText(R"({"scene": [{"name": "Crate", "position": [0, 3, 0], "components": [
        {"type": "RigidBody", "isKinematic": false}, {"type": "BoxCollider"}, {"type": "Farewell"}]}]})",
                               "world.json", errors))
        << errors;
    for (int i = 0; i < 10; ++i) world.scene().runFrame(1.0f / 60.0f);
    EXPECT_TRUE(audio.played().empty());
  }
  EXPECT_EQ(audio.played(), std::vector<std::string>{"bye"});
  EXPECT_TRUE(log.contains("farewell"));
}

TEST(World, ABadSceneFileLoadsNothingAndSaysWhy) {
  engine::World world(farewellRegistry());
  std::string errors;
  EXPECT_FALSE(world.loadText(R"({"scene": [{"name": "A", "components": [{"type": "Nope"}]}]})", "bad.json", errors));
  EXPECT_NE(errors.find("bad.json: /scene/0/components/0/type: unknown component type \"Nope\"\n"), std::string::npos)
      << errors;
  EXPECT_EQ(world.scene().findPath("A"), nullptr);
}

}  // namespace
