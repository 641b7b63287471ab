// The catalogue as designers author it: skins and cars read from a scene file, addressed by
// position, with their materials, car templates and prices.
#include <gtest/gtest.h>

#include "engine/data/scene_loader.h"
#include "engine/render/register_render.h"
#include "garage/characters.h"
#include "garage/register_garage.h"
#include "support/test_world.h"

namespace {

// Checks catalogue loading along two paths that share one registry, filled by the fixture. A
// well-formed scene goes through a test world, and the resulting component is read back entry by
// entry, down to instantiating each car's template. Malformed catalogues go straight to the scene
// loader, and only the error text it returns is compared.
constexpr const char* kCatalogueScene = R"({
  "materials": {"Red": {"_Color": [1, 0, 0]}, "Blue": {"_Color": [0, 0, 1]}},
  "templates": {
    "Hatchback": {"name": "Hatchback", "children": [{"name": "Body"}]},
    "Pickup": {"name": "Pickup", "children": [{"name": "Bed"}]}
  },
  "scene": [{"name": "Catalogue", "components": [{"type": "Characters",
    "AvailableSkins": [{"name": "Rosa", "mat": "Red"}, {"name": "Milo", "mat": "Blue"}],
    "AvailableCars": [{"name": "Rosa", "CarPrefab": "@Hatchback", "price": 0},
                      {"name": "Milo", "CarPrefab": "@Pickup", "price": 1500}]}]}]
})";

class Catalogue : public ::testing::Test {
 protected:
  // The registry member is constructed before this body runs, and gtest builds a new fixture for
  // each test, so both registrations are in place before a scene is loaded.
  Catalogue() {
    engine::registerRender(registry);
    game::registerGarage(registry);
  }
  // The fragment is spliced in right after the comma that follows "type", so it must hold at least
  // one complete JSON member and no trailing comma. Only the material Red and the template
  // Hatchback exist here for it to refer to.
  std::vector<std::string> errorsOf(const std::string& catalogue) {
    const std::string text = R"({"materials": {"Red": {"_Color": [1, 0, 0]}},
      "templates": {"Hatchback": {"name": "Hatchback"}},
      "scene": [{"name": "Catalogue", "components": [{"type": "Characters", )" +
                             catalogue + "}]}]}";
    // The name passed here is the prefix of the messages expected below.
    return engine::loadSceneText(text, "catalogue.json", registry).errors;
  }
  engine::Registry registry;
};

TEST_F(Catalogue, LoadsSkinsAndCarsInAuthoredOrder) {
  testing_support::TestWorld world(registry);
  world.loadText(kCatalogueScene);
  auto* catalogue = world.scene->findPath("Catalogue")->get<game::Characters>();
  ASSERT_NE(catalogue, nullptr);

  ASSERT_EQ(catalogue->AvailableSkins.size(), 2u);
  EXPECT_EQ(catalogue->AvailableSkins[1].name, "Milo");
  ASSERT_TRUE(catalogue->AvailableSkins[1].mat);
  EXPECT_EQ(catalogue->AvailableSkins[1].mat->name(), "Blue");
  // The scene gives Blue three numbers, [0, 0, 1]; the alpha of 1 is filled in on loading.
  EXPECT_EQ(catalogue->AvailableSkins[1].mat->getColor("_Color"), engine::Color(0, 0, 1, 1));

  // Stops the test on a wrong count, since the loop indexes both entries. The two arrays below run
  // parallel to the cars: id 1 is the Pickup, with a Bed and a price of 1500.
  ASSERT_EQ(catalogue->AvailableCars.size(), 2u);
  const char* bodies[] = {"Body", "Bed"};
  const int prices[] = {0, 1500};
  for (std::size_t id = 0; id < 2; ++id) {
    const game::MyCars& car = catalogue->AvailableCars[id];
    EXPECT_EQ(car.price, prices[id]) << "car " << id;
    // The car's template really is the authored model: a copy of it carries its parts.
    engine::Entity* copy = world.scene->instantiate(car.CarPrefab, nullptr);
    ASSERT_NE(copy, nullptr) << "car " << id;
    EXPECT_NE(copy->findChild(bodies[id]), nullptr) << "car " << id;
  }
}

TEST_F(Catalogue, ReportsBrokenEntries) {
  struct Case {
    const char* catalogue;
    const char* error;
  };
  // The path shows where each fault is reported: a missing list at the component itself, a bad
  // field at that field, such as AvailableCars/0/prize.
  const Case cases[] = {
      {R"("AvailableCars": [])",
       "catalogue.json: /scene/0/components/0/AvailableCars: \"AvailableCars\" needs at least 1 entry, has 0"},
      {R"("AvailableSkins": [{"name": "Rosa", "mat": "Red"}])",
       "catalogue.json: /scene/0/components/0: Characters needs \"AvailableCars\" with at least 1 entry"},
      {R"("AvailableCars": [{"name": "Rosa", "CarPrefab": "@Hatchback", "prize": 10}])",
       "catalogue.json: /scene/0/components/0/AvailableCars/0/prize: unknown field \"prize\""},
      {R"("AvailableCars": [{"name": "Rosa", "CarPrefab": "@Hatchback", "price": 1.5}])",
       "catalogue.json: /scene/0/components/0/AvailableCars/0/price: expected an integer, got a number"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors = errorsOf(c.catalogue);
    // Calling front() on an empty vector is undefined, so this ends the test first.
    ASSERT_FALSE(errors.empty()) << c.catalogue;
    // Only the first error has to match; later ones are not looked at.
    EXPECT_EQ(errors.front(), c.error) << c.catalogue;
  }
}

}  // namespace
