// Shared materials from the scene file, and the per-renderer instances that recolour one user.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/render/register_render.h"
#include "engine/render/renderer.h"
#include "engine/render/water_surface.h"
#include "support/test_world.h"

namespace {

using engine::Color;
using engine::MaterialRef;

// CarA and CarB both name Red, so a change to the shared entry would show on both. Bare has no
// list at all, and Blue leaves out its alpha.
const char* kScene = R"({
  "materials": {
    "Red": {"_Color": [1, 0, 0, 1]},
    "Blue": {"_Color": [0, 0, 1]},
    "Water": {"_Color": [0, 0.4, 0.8, 1], "_DeepColor": [0, 0.1, 0.3, 1]}
  },
  "scene": [
    {"name": "CarA", "components": [{"type": "Renderer", "mesh": "car", "materials": ["Red", "Blue"]}]},
    {"name": "CarB", "components": [{"type": "Renderer", "materials": ["Red"]}]},
    {"name": "Bare", "components": [{"type": "Renderer"}]},
    {"name": "Sea", "components": [{"type": "WaterSurface", "material": "Water"}]}
  ]
})";

class Materials : public ::testing::Test {
 protected:
  // The world is built on a registry that is still empty; the render types must be in it before
  // loadText meets "Renderer" and "WaterSurface".
  Materials() : world(registry) {
    engine::registerRender(registry);
    world.loadText(kScene);
  }
  // Looks the entity up by path on each call, so it also finds the new component after a reload.
  // The path must exist and hold a Renderer, as neither step is checked.
  engine::Renderer& renderer(const char* entity) { return *world.scene->findPath(entity)->get<engine::Renderer>(); }
  engine::WaterSurface& sea() { return *world.scene->findPath("Sea")->get<engine::WaterSurface>(); }

  engine::Registry registry;
  testing_support::TestWorld world;
};

const Color kRed(1, 0, 0, 1);
const Color kBlue(0, 0, 1, 1);
// Alpha 0.5 sets this apart from the opaque authored colours, so a lost alpha would be noticed
// too.
const Color kGreen(0, 1, 0, 0.5f);

TEST_F(Materials, ScenesShareOneMaterialPerEntry) {
  const MaterialRef red = renderer("CarA").sharedMaterial();
  ASSERT_TRUE(red);
  EXPECT_EQ(red, renderer("CarB").sharedMaterial());
  EXPECT_EQ(red->name(), "Red");
  EXPECT_EQ(red->getColor("_Color"), kRed);
  EXPECT_EQ(renderer("CarA").materials().at(1)->getColor("_Color"), kBlue);  // [r, g, b] means alpha 1
}

TEST_F(Materials, ARenderersOwnInstanceChangesOnlyThatRenderer) {
  engine::Renderer& a = renderer("CarA");
  // Taken before material() is called: afterwards sharedMaterial() returns the renderer's own
  // instance, and the Red entry could no longer be reached through CarA.
  const MaterialRef shared = a.sharedMaterial();
  engine::Material& own = a.material();
  own.setColor("_Color", kGreen);

  EXPECT_EQ(&a.material(), &own) << "the instance is made once";
  EXPECT_EQ(a.sharedMaterial().get(), &own) << "the renderer now draws with its instance";
  EXPECT_EQ(own.name(), "Red");
  EXPECT_EQ(shared->getColor("_Color"), kRed);
  EXPECT_EQ(renderer("CarB").sharedMaterial(), shared);
  // CarB makes its own instance only now, from the Red entry, so it starts out red and not with
  // CarA's green.
  EXPECT_EQ(renderer("CarB").material().getColor("_Color"), kRed);
  EXPECT_NE(&renderer("CarB").material(), &own);
}

TEST_F(Materials, TheMaterialListIsReadChangedAndWrittenBack) {
  engine::Renderer& a = renderer("CarA");
  const MaterialRef blue = a.materials().at(1);
  // An instance exists before the list is replaced, so a renderer that went on handing out its old
  // instance would return green below instead of blue. The reference is not used after
  // setMaterials, which takes this instance out of the list.
  engine::Material& before = a.material();
  before.setColor("_Color", kGreen);

  std::vector<MaterialRef> slots = a.materials();
  slots[0] = blue;
  EXPECT_EQ(a.sharedMaterial().get(), &before) << "the copy is not the renderer's list";
  a.setMaterials(slots);
  ASSERT_EQ(a.materials().size(), 2u);
  EXPECT_EQ(a.materials()[0], blue);
  EXPECT_EQ(a.materials()[1], blue);

  // The next instance copies what slot 0 holds now; the blue entry itself stays blue.
  engine::Material& after = a.material();
  EXPECT_EQ(after.getColor("_Color"), kBlue);
  after.setColor("_Color", kGreen);
  EXPECT_EQ(blue->getColor("_Color"), kBlue);
}

TEST_F(Materials, ARendererWithoutMaterialsGetsABlankOneAndAWarning) {
  engine::Material& blank = renderer("Bare").material();
  EXPECT_FALSE(blank.hasProperty("_Color"));
  // A property that is not there reads as all zeros instead of failing.
  EXPECT_EQ(blank.getColor("_Color"), Color(0.0f));
  blank.setColor("_Color", kGreen);
  // The blank material is put into the renderer's list, which grows from 0 entries to 1.
  EXPECT_EQ(renderer("Bare").materials().size(), 1u);
  EXPECT_EQ(world.log.count("Renderer on \"Bare\" has no material; it gets a blank one"), 1);
}

TEST_F(Materials, TintedWaterAndCarsLookAsAuthoredAfterAReload) {
  // Vector and colour calls reach the same kind of value: _DeepColor is authored like any colour
  // and is read back below with getVector.
  sea().material().setVector("_DeepColor", kGreen);
  EXPECT_EQ(sea().sharedMaterial()->getVector("_DeepColor"), kGreen);
  EXPECT_EQ(sea().material().getColor("_Color"), Color(0, 0.4f, 0.8f, 1)) << "only the deep colour changed";
  renderer("CarA").material().setColor("_Color", kGreen);

  // The request is carried out during the next run. The instances go with the old scene, and the
  // entries are read afresh, so both tints disappear.
  world.scene->requestReload(0);
  world.run(1);
  EXPECT_EQ(sea().sharedMaterial()->getVector("_DeepColor"), Color(0, 0.1f, 0.3f, 1));
  EXPECT_EQ(renderer("CarA").sharedMaterial()->getColor("_Color"), kRed);
}

struct BrokenCase {
  const char* json;
  const char* error;
};

// Each case goes straight to the loader without a world. An error starts with the name given to
// the loader, then the path to the faulty value with indexes from 0: materials/1 is "Rde", the
// second name in the list, while "Red" before it is fine.
TEST(MaterialContent, BrokenEntriesAndUnknownNamesAreReportedWithTheirLocation) {
  engine::Registry registry;
  engine::registerRender(registry);
  const BrokenCase cases[] = {
      {R"({"materials": {"Red": {"_Color": [1, 0, 0]}},
           "scene": [{"name": "Car", "components": [{"type": "Renderer", "materials": ["Red", "Rde"]}]}]})",
       "m.json: /scene/0/components/0/materials/1: no entry \"Rde\" in \"materials\""},
      {R"({"materials": {"Red": {"_Color": "red"}}, "scene": []})",
       "m.json: /materials/Red/_Color: expected [r, g, b] or [r, g, b, a], got a string"},
      {R"({"materials": {"Red": [1, 0, 0]}, "scene": []})",
       "m.json: /materials/Red: expected a material: an object of named colours, got an array"},
      {R"({"materials": {}, "scene": [{"name": "Sea", "components": [{"type": "WaterSurface", "material": 3}]}]})",
       "m.json: /scene/0/components/0/material: expected the name of an entry of \"materials\", got an integer"},
  };
  for (const BrokenCase& c : cases) {
    auto r = engine::loadSceneText(c.json, "m.json", registry);
    EXPECT_FALSE(r.ok());
    // Stops the test here, as front() on an empty list is undefined.
    ASSERT_FALSE(r.errors.empty()) << c.json;
    EXPECT_EQ(r.errors.front(), c.error);
  }
}

}  // namespace
