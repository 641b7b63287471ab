/*
 * Checks what a copy of an entity tree contains, whether it is made from a template or from a live
 * entity. Each test starts from one loaded scene with a Car template and compares the references
 * held by a copy's Recorders with the copy's own entities. References inside the copied tree must
 * move to the copy, while those pointing outside keep their target.
 */
#include <gtest/gtest.h>

#include "engine/scene/recorder.h"
#include "engine/data/template_ref.h"
#include "support/test_world.h"

namespace {

using testing_support::Journal;
using testing_support::Recorder;

class Instantiate : public ::testing::Test {
 protected:
  Instantiate() : world(registry) {
    testing_support::registerRecorder(registry);
    Journal::lines().clear();
    // "$" stands for the root of the tree being built, so "$/Wheel" and "$" stay inside each copy,
    // while "Home" names an entity of the scene outside it.
    world.loadText(R"({
      "templates": {"Car": {"name": "Car", "position": [0, 0, 1], "rotation": [0, 0, 90],
        "components": [{"type": "Recorder", "label": "car", "peer": "$/Wheel", "other": "Home"}],
        "children": [{"name": "Wheel", "components": [{"type": "Recorder", "label": "wheel", "other": "$"}]}]}},
      "scene": [{"name": "Home", "components": [{"type": "Recorder", "label": "home"}]},
                {"name": "Garage", "position": [5, 0, 0]}]})");
  }
  engine::Registry registry;
  testing_support::TestWorld world;
};

TEST_F(Instantiate, InternalReferencesPointIntoEachCopyAndOutsideOnesKeepTheirTarget) {
  engine::Scene& s = *world.scene;
  engine::Entity* garage = s.findPath("Garage");
  const engine::Prototype* car = s.asset()->findTemplate("Car");
  engine::Entity* a = s.instantiate(*car, garage);
  engine::Entity* b = s.instantiate(*car, garage);
  ASSERT_TRUE(a && b);
  auto* ra = a->get<Recorder>();
  auto* rb = b->get<Recorder>();
  EXPECT_EQ(ra->peer.get(), a->child(0));
  EXPECT_EQ(rb->peer.get(), b->child(0));
  EXPECT_EQ(ra->other.get(), s.findPath("Home")->get<Recorder>());
  EXPECT_EQ(a->child(0)->get<Recorder>()->other.get(), ra) << "\"$\" is the copy's own root";
  // The template's local pose is kept under the new parent.
  EXPECT_NEAR(a->position().x, 5.0f, 1e-5f);
  // Garage is at x = 5 without rotation, so the local position (0, 0, 1) ends up at x = 5, z = 1.
  EXPECT_NEAR(a->position().z, 1.0f, 1e-5f);
  EXPECT_NEAR(a->localEuler().z, 90.0f, 1e-3f);
  // Both copies woke with every field already set.
  EXPECT_EQ(Journal::count("car.wake"), 2);
  EXPECT_EQ(Journal::count("wheel.wake"), 2);
}

TEST_F(Instantiate, CloneOfALiveEntityCopiesCurrentValuesAndRemapsInsideRefs) {
  engine::Scene& s = *world.scene;
  engine::Entity* orig = s.instantiate(*s.asset()->findTemplate("Car"), nullptr);
  // Changed after the template was built, so a copy made from the template instead of the live
  // entity would show the old values.
  orig->get<Recorder>()->numbers = {4, 5};
  orig->get<Recorder>()->label = "changed";
  engine::Entity* copy = s.instantiate(engine::TemplateRef(orig), s.findPath("Garage"));
  ASSERT_NE(copy, orig);
  auto* rc = copy->get<Recorder>();
  EXPECT_EQ(rc->label, "changed");
  EXPECT_EQ(rc->numbers, (std::vector<int>{4, 5}));
  EXPECT_EQ(rc->peer.get(), copy->child(0));
  EXPECT_EQ(copy->child(0)->get<Recorder>()->other.get(), rc);
  EXPECT_EQ(rc->other.get(), s.findPath("Home")->get<Recorder>());
}

TEST_F(Instantiate, EmptyTemplateReferenceLogsAndReturnsNull) {
  EXPECT_EQ(world.scene->instantiate(engine::TemplateRef(), nullptr), nullptr);
  // The single line also shows that loading the scene logged nothing.
  EXPECT_EQ(world.log.lines().size(), 1u);
}

}  // namespace
