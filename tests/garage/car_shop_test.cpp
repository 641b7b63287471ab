// The car shop from the player's side: the list built at the shop's first frame, presses on
// the entries, the confirmation, and what each of them leaves in the saved progress.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "garage/car_shop_script.h"
#include "garage/shop_car_info.h"
#include "state/saved_progress.h"
#include "support/game_world.h"

namespace {

namespace progress = game::progress;
using game::CarShopScript;
using game::ShopCarInfo;

// Three cars: 0 free, 1 for 500, 2 for 1500. Each entry's controls are buttons wired to the
// entry, and the confirmation's yes button to the shop, as the menu scene wires them. The
// controls start in a state no rule gives (all on) so an untouched entry can be told apart.
std::string shopScene(int priceOfCar1 = 500) {
  // The price of car 1 is spliced into the text; the other cars are fixed. Hatch has a nested
  // subtree, its own layers and a 45 degree turn, so the exhibit test has something to change.
  // ShopItem starts inactive and off the origin, which shows what building an entry alters and
  // what it keeps. Stray is an entry outside the list with car id -1, used for the negative id
  // case.
  return R"({
  "templates": {
    "Hatch": {"name": "Hatch", "rotation": [0, 45, 0], "layer": 2,
      "components": [{"type": "CarPlayerScript", "carShopSize": [230, 230, 230]}],
      "children": [{"name": "Body", "layer": 3, "children": [{"name": "Door", "children": [{"name": "Handle"}]}]},
                   {"name": "Wheel"}]},
    "Pickup": {"name": "Pickup", "components": [{"type": "CarPlayerScript", "carShopSize": [180, 200, 220]}]},
    "Van": {"name": "Van", "components": [{"type": "CarPlayerScript", "carShopSize": [150, 150, 150]}]},
    "ShopItem": {"name": "ShopItem", "active": false, "position": [3, 4, 0],
      "components": [{"type": "ShopCarInfo", "CSS": "Shop", "CarPrice": "$/Price", "Button_Buy": "$/Buy",
                      "Button_Select": "$/Select", "Button_Selected": "$/Selected", "CarParent": "$/CarParent",
                      "CarName": "$/Name"}],
      "children": [
        {"name": "Price", "components": [{"type": "Text", "text": "$ 20"}]},
        {"name": "Name", "components": [{"type": "Text", "text": ""}]},
        {"name": "Buy", "components": [{"type": "Button",
          "onClick": [{"target": "$", "component": "ShopCarInfo", "method": "OnClickSelect"}]}]},
        {"name": "Select", "components": [{"type": "Button",
          "onClick": [{"target": "$", "component": "ShopCarInfo", "method": "OnClickSelect"}]}]},
        {"name": "Selected", "components": [{"type": "Button",
          "onClick": [{"target": "$", "component": "ShopCarInfo", "method": "OnClickSelect"}]}]},
        {"name": "CarParent"}]}
  },
  "scene": [
    {"name": "Catalogue", "components": [{"type": "Characters", "AvailableCars": [
      {"name": "Rosa", "CarPrefab": "@Hatch", "price": 0},
      {"name": "Milo", "CarPrefab": "@Pickup", "price": )" +
         std::to_string(priceOfCar1) + R"(},
      {"name": "Ines", "CarPrefab": "@Van", "price": 1500}]}]},
    {"name": "Shop",
     "components": [{"type": "CarShopScript", "scrollView": "Shop/Scroll", "scrollContent": "Shop/Scroll/Content",
       "scrollItemPrefab": "@ShopItem", "Skins": "Catalogue", "DialogueBox": "Shop/Dialog",
       "Dialogue_NoEnoughCash": "Shop/Dialog/NoCash", "Dialogue_SelectCurentCar": "Shop/Dialog/Confirm",
       "Coins": "Shop/Coins", "scrollViewRect": "Shop/Scroll"}],
     "children": [
       {"name": "Scroll", "position": [10, 20, 30],
        "components": [{"type": "ScrollView", "horizontalNormalizedPosition": 0.5}, {"type": "RectTransform"}],
        "children": [{"name": "Content"}]},
       {"name": "Coins", "components": [{"type": "Text"}]},
       {"name": "Dialog", "active": false, "children": [
         {"name": "NoCash", "active": false},
         {"name": "Confirm", "active": false, "children": [
           {"name": "Yes", "components": [{"type": "Button",
             "onClick": [{"target": "Shop", "component": "CarShopScript", "method": "OnClick_YesSelectCar"}]}]}]}]}]},
    {"name": "Stray", "components": [{"type": "ShopCarInfo", "CSS": "Shop", "CarID": -1, "Price": 0}]}
  ]})";
}

// Untouched covers every combination that isn't exactly one control on, which includes the
// template's own state with all three on.
enum class State { Locked, Bought, Selected, Untouched };

// Turns states into words so that a failed comparison of whole lists prints something readable.
const char* name(State s) {
  switch (s) {
    case State::Locked: return "locked";
    case State::Bought: return "bought";
    case State::Selected: return "selected";
    case State::Untouched: return "untouched";
  }
  // Reached only by a value outside the enumeration, as each named state returns above.
  return "?";
}

// A shop screen in a world whose saved progress the test sets before the first frame.
class Shop {
 public:
  // Opens the shop as a player with this save would. The order counts: progress first, then the
  // scene, then one frame, in which the shop builds its list. Without arguments nothing is saved,
  // so the first-run seeding takes place.
  explicit Shop(std::vector<std::pair<std::string, int>> saved = {}, int priceOfCar1 = 500) {
    // A static outlives the shop that set it, so the choice made by one test or table row is
    // cleared for the next.
    CarShopScript::CurrentSelectedCar = 0;
    for (const auto& [key, value] : saved) world.prefs.setInt(key, value);
    world.loadText(shopScene(priceOfCar1));
    world.run(1);
  }

  CarShopScript& shop() const { return *world.scene->findPath("Shop")->get<CarShopScript>(); }
  // Checked access, so asking for an entry that wasn't built throws instead of reading past the
  // end.
  ShopCarInfo& entry(int k) const { return *shop().SCI.at(static_cast<std::size_t>(k)).get(); }
  engine::Entity& at(const char* path) const { return *world.scene->findPath(path); }
  // The fallback of -99 is a number that no save in these tests holds, so a missing key can't be
  // taken for a stored 0 or -1.
  int saved(const std::string& key, int fallback = -99) const { return world.prefs.getInt(key, fallback); }
  std::string balance() const { return at("Shop/Coins").get<engine::Text>()->text(); }

  State state(int k) const {
    const ShopCarInfo& e = entry(k);
    // The state is read from the buttons the player sees and not from the saved flags, so the
    // tests check the display separately from the store.
    const bool buy = e.Button_Buy->activeSelf(), select = e.Button_Select->activeSelf(),
               selected = e.Button_Selected->activeSelf();
    if (buy && !select && !selected) return State::Locked;
    if (!buy && select && !selected) return State::Bought;
    if (!buy && !select && selected) return State::Selected;
    return State::Untouched;
  }
  // One word per entry in list order, so a single comparison checks the number of entries as well
  // as their states.
  std::vector<std::string> states() const {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < shop().SCI.size(); ++k) out.push_back(name(state(static_cast<int>(k))));
    return out;
  }

  // Presses whichever control the entry shows, as the player would.
  void press(int k) const {
    const ShopCarInfo& e = entry(k);
    // Stops at the first control that is on. An untouched entry shows all three, so its buy button
    // is pressed; the scene wires the three to the same method, so the choice makes no difference.
    for (const engine::EntityRef* control : {&e.Button_Buy, &e.Button_Select, &e.Button_Selected})
      if ((*control)->activeSelf()) return (*control)->get<engine::Button>()->click();
  }
  // Goes through the button and its scene wiring, so the test also covers the link to
  // OnClick_YesSelectCar.
  void confirm() const { at("Shop/Dialog/Confirm/Yes").get<engine::Button>()->click(); }
  bool shown(const char* path) const { return at(path).activeSelf(); }

  testing_support::GameWorld world;
};

using Saved = std::vector<std::pair<std::string, int>>;
using States = std::vector<std::string>;

TEST(CarShop, FreshInstallOpenedBeforeAnyRace) {
  Shop s;
  // The same first-run balance as a race started first gives.
  EXPECT_EQ(s.balance(), "$5000");
  // The label and the store are checked separately, because a label could show the right balance
  // without it having been saved.
  EXPECT_EQ(s.saved(progress::kCoins), 5000);
  EXPECT_EQ(s.saved(progress::kFirstTime), 1);
  EXPECT_EQ(s.saved(progress::kCurrentSelectedCar), 0);
  EXPECT_EQ(s.world.log.count("FirstTime"), 1);
  EXPECT_EQ(s.states(), (States{"selected", "locked", "locked"}));
  // Car 0 is marked as owned although nothing was bought, which is what makes it the selected car
  // of a new save.
  EXPECT_EQ(s.saved(progress::carBoughtKey(0)), 1);
  EXPECT_EQ(s.saved(progress::carBoughtKey(1)), -99) << "locked cars get no flag written";
  // A race started later finds the seeding done and keeps the shop's balance.
  s.world.prefs.setInt(progress::kCoins, 4321);
  // A second seeding would put the balance back to 5000; with FirstTime already at 1 it has to
  // leave 4321 alone.
  progress::seedFirstRun(s.world.prefs, s.world.log);
  EXPECT_EQ(s.saved(progress::kCoins), 4321);
}

TEST(CarShop, BuildsOneEntryPerCarUnderTheList) {
  Shop s;
  engine::Entity& content = s.at("Shop/Scroll/Content");
  ASSERT_EQ(content.childCount(), 3u);
  // The scene sets 0.5, so the -1 must have been written while the list was built.
  EXPECT_EQ(s.at("Shop/Scroll").get<engine::ScrollView>()->horizontalNormalizedPosition, -1.0f);
  const char* prices[] = {"$ 0", "$ 500", "$ 1500"};
  const char* models[] = {"Hatch", "Pickup", "Van"};
  const char* names[] = {"Rosa", "Milo", "Ines"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("car " + std::to_string(k));
    ShopCarInfo& e = s.entry(k);
    // Compares addresses, so this is the same entity and not just one with equal contents.
    EXPECT_EQ(&e.entity(), content.child(static_cast<std::size_t>(k))) << "entry k is car k, in list order";
    EXPECT_EQ(e.CarID, k);
    EXPECT_EQ(e.CarPrice->text(), prices[k]);
    EXPECT_EQ(e.CarName->text(), names[k]) << "the card names its car";
    // The template is inactive, so each copy has to be switched on.
    EXPECT_TRUE(e.entity().activeSelf());
    EXPECT_EQ(e.entity().localPosition(), engine::Vec3(3, 4, 0)) << "the template's local place is kept";
    EXPECT_EQ(e.CSS.get(), &s.shop());
    // Asserted first, because the next line takes child 0.
    ASSERT_EQ(e.CarParent->childCount(), 1u);
    EXPECT_EQ(e.CarParent->child(0)->name(), models[k]);
  }
  EXPECT_EQ(s.balance(), "$5000") << "the balance shows no blank after \"$\", unlike prices";
}

TEST(CarShop, ExhibitIsOnTheInterfaceLayerAtShopSizeFacingFront) {
  Shop s;
  engine::Entity& exhibit = *s.entry(0).CarParent->child(0);
  // A breadth-first walk that appends the children of each entity while going through the same
  // list.
  std::vector<const engine::Entity*> subtree{&exhibit};
  // It has to run by index: push_back may move the elements, which would invalidate an iterator.
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (const auto& c : subtree[i]->children()) subtree.push_back(c.get());
  // Hatch, Body, Door, Handle and Wheel. The count makes sure the walk got down to the deepest one
  // before the layers are compared.
  ASSERT_EQ(subtree.size(), 5u);
  // The parts begin on layers 2 and 3 or with none given, so each of them has to be set, not just
  // the root.
  for (const engine::Entity* e : subtree) EXPECT_EQ(e->layer(), 5) << e->path();
  EXPECT_EQ(s.entry(0).entity().layer(), 0) << "only the exhibit moves to the interface layer";
  // The size comes from the carShopSize of the car's own template, so it differs from car to car.
  EXPECT_EQ(exhibit.localScale(), engine::Vec3(230, 230, 230));
  EXPECT_EQ(s.entry(1).CarParent->child(0)->localScale(), engine::Vec3(180, 200, 220));
  const engine::Quat facing = exhibit.localRotation();
  // A turn of zero has w equal to 1 or -1, as both signs stand for the same rotation, hence the
  // absolute value. The template's 45 degrees would give about 0.92.
  EXPECT_NEAR(std::abs(facing.w), 1.0f, 1e-6f) << "rotation zeroed";
}

TEST(CarShop, StoredProgressGivesEachEntryItsState) {
  struct Case {
    const char* what;
    Saved saved;
    States states;
  };
  const Case cases[] = {
      {"car 0 owned with no flag stored", {{"FirstTime", 1}, {"CurrentSelectedCar", 2}, {"Car2_Bought", 1}},
       {"bought", "locked", "selected"}},
      {"an earlier purchase", {{"FirstTime", 1}, {"Car0_Bought", 1}, {"Car1_Bought", 1}},
       {"selected", "bought", "locked"}},
      {"a damaged flag leaves the template's controls", {{"FirstTime", 1}, {"Car1_Bought", 7}},
       {"selected", "untouched", "locked"}},
      {"a selection beyond the catalogue shows car 0",
       {{"FirstTime", 1}, {"CurrentSelectedCar", 3}, {"Car1_Bought", 1}},
       {"selected", "bought", "locked"}},
      {"a negative selection shows car 0", {{"FirstTime", 1}, {"CurrentSelectedCar", -4}},
       {"selected", "locked", "locked"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop s(c.saved);
    EXPECT_EQ(s.states(), c.states);
    // Holds for the first row too, where the flag was missing from the save and car 0 wasn't even
    // the selected one.
    EXPECT_EQ(s.saved(progress::carBoughtKey(0)), 1) << "car 0 is marked owned on every build";
    // No row stores a balance, so the fallback of 0 comes back unless the seeding has written
    // 5000.
    EXPECT_EQ(s.saved(progress::kCoins, 0), 0) << "no seeding once FirstTime is set";
    EXPECT_GE(s.world.prefs.saveCount(), 1);
  }
  // Repeats the row with selection 3, one past the last car, to look at the warning and the saved
  // number.
  Shop beyond({{"FirstTime", 1}, {"CurrentSelectedCar", 3}});
  EXPECT_TRUE(beyond.world.log.contains("The selected car 3 is not in the shop; showing car 0 as selected"));
  EXPECT_EQ(beyond.saved(progress::kCurrentSelectedCar), 3) << "the save itself is left for the player's next choice";
}

TEST(CarShop, PressingAnEntryOpensTheRightDialog) {
  // None is the case where the press opens nothing at all.
  enum Dialog { None, Confirmation, NoCash };
  struct Case {
    const char* what;
    int coins;
    int flag;  // car 1's stored bought flag
    Dialog dialog;
  };
  const Case cases[] = {
      {"coins exactly the price", 500, 0, Confirmation},
      {"one coin short", 499, 0, NoCash},
      {"an owned car, whatever the coins", 0, 1, Confirmation},
      {"a damaged flag makes the entry inert", 9000, 7, None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Car 2 is owned, so pressing it opens the confirmation in every row, even in the one with no
    // coins.
    Shop s({{"FirstTime", 1}, {"Coins", c.coins}, {"Car1_Bought", c.flag}, {"Car2_Bought", 1}});
    // An earlier offer: car 2, already owned, its dialog closed again.
    s.press(2);
    // The earlier offer has to be in place, since the checks below tell a refused press by the
    // offer it leaves behind.
    ASSERT_EQ(s.shop().ClickedCarID, 2);
    s.at("Shop/Dialog").setActive(false);
    // The panel inside is closed as well; left on, it would still count as shown after the next
    // press.
    s.at("Shop/Dialog/Confirm").setActive(false);
    const int savesBefore = s.world.prefs.saveCount();

    s.press(1);
    EXPECT_EQ(s.shown("Shop/Dialog"), c.dialog != None);
    EXPECT_EQ(s.shown("Shop/Dialog/Confirm"), c.dialog == Confirmation);
    EXPECT_EQ(s.shown("Shop/Dialog/NoCash"), c.dialog == NoCash);
    // Only a press that opens the confirmation replaces the offer. Being short of coins leaves car
    // 2 and its 1500 in place.
    EXPECT_EQ(s.shop().ClickedCarID, c.dialog == Confirmation ? 1 : 2);
    EXPECT_EQ(s.shop().ClickedCarPrice, c.dialog == Confirmation ? 500 : 1500);
    EXPECT_EQ(s.world.prefs.saveCount(), savesBefore) << "a press saves nothing";
    EXPECT_EQ(s.saved(progress::kCoins), c.coins);
    // Pressing alone buys nothing: the flag, like the balance above, stays as it was until the
    // confirmation.
    EXPECT_EQ(s.saved(progress::carBoughtKey(1)), c.flag);
  }
}

TEST(CarShop, ConfirmingBuysOrSelects) {
  // A save, the car to press and confirm, and what the balance and the three entries should be
  // afterwards.
  struct Case {
    const char* what;
    Saved saved;
    int car;
    int coinsAfter;
    States states;
  };
  const Case cases[] = {
      {"buying car 1 with exactly its price", {{"FirstTime", 1}, {"Coins", 500}}, 1, 0,
       {"bought", "selected", "locked"}},
      {"buying car 2 from a larger balance",
       {{"FirstTime", 1}, {"Coins", 4000}, {"Car1_Bought", 1}, {"CurrentSelectedCar", 1}},
       2, 2500, {"bought", "bought", "selected"}},
      {"selecting an owned car is free", {{"FirstTime", 1}, {"Coins", 40}, {"Car2_Bought", 1}}, 2, 40,
       {"bought", "locked", "selected"}},
      {"confirming the selected car changes nothing", {{"FirstTime", 1}, {"Coins", 40}}, 0, 40,
       {"selected", "locked", "locked"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop s(c.saved);
    s.press(c.car);
    // The yes button is pressed only once its panel is open, as a player would have to.
    ASSERT_TRUE(s.shown("Shop/Dialog/Confirm"));
    const int savesBefore = s.world.prefs.saveCount();
    s.confirm();
    EXPECT_EQ(s.saved(progress::carBoughtKey(c.car)), 1);
    // An unowned car costs its price, 4000 - 1500 = 2500 for car 2, while an owned one leaves the
    // 40 coins alone.
    EXPECT_EQ(s.saved(progress::kCoins), c.coinsAfter);
    EXPECT_EQ(s.balance(), "$" + std::to_string(c.coinsAfter));
    EXPECT_EQ(s.saved(progress::kCurrentSelectedCar), c.car);
    // The static and the saved number have to agree.
    EXPECT_EQ(CarShopScript::CurrentSelectedCar, c.car);
    // The whole list is compared because a choice changes two entries: the new car becomes
    // selected and the one before it falls back to bought.
    EXPECT_EQ(s.states(), c.states);
    // This holds for the last row as well: confirming the car already selected still saves.
    EXPECT_GT(s.world.prefs.saveCount(), savesBefore) << "the choice is saved";
  }
}

TEST(CarShop, DamagedNumbersNeitherOverflowNorMakeKeysForNoCar) {
  // The balance changed after the dialog opened: the price is taken off without a second test,
  // and the balance stops at the lowest integer instead of wrapping round.
  {
    // 500 coins are exactly enough, so the press opens the confirmation before the balance is
    // changed underneath it.
    Shop s({{"FirstTime", 1}, {"Coins", 500}});
    s.press(1);
    s.world.prefs.setInt(progress::kCoins, INT_MIN + 10);
    s.confirm();
    // INT_MIN + 10 less 500 would lie below the lowest integer, so the result is held there.
    EXPECT_EQ(s.saved(progress::kCoins), INT_MIN);
    // The purchase goes through all the same, since the coins are compared with the price at the
    // press and not at the confirmation.
    EXPECT_EQ(s.saved(progress::carBoughtKey(1)), 1);
  }
  // A price of the lowest integer cannot be negated; the balance stops at the top instead.
  {
    // The balance is above this price, so the offer is made. Taking the lowest integer away from
    // INT_MAX - 5 would go far beyond the highest one.
    Shop s({{"FirstTime", 1}, {"Coins", INT_MAX - 5}}, INT_MIN);
    s.press(1);
    s.confirm();
    EXPECT_EQ(s.saved(progress::kCoins), INT_MAX);
  }
  // An entry or an offer naming a negative car id touches nothing and writes no key.
  {
    Shop s({{"FirstTime", 1}, {"Coins", 800}});
    // Called directly, because Stray has no button of its own.
    s.at("Stray").get<ShopCarInfo>()->OnClickSelect();
    EXPECT_FALSE(s.shown("Shop/Dialog"));
    EXPECT_TRUE(s.world.log.contains("Shop entry \"Stray\" has car id -1, which names no car"));
    // The offer is written by hand, as pressing an entry with a negative id doesn't create one.
    s.shop().ClickedCarID = -1;
    s.shop().ClickedCarPrice = 300;
    s.shop().OnClick_YesSelectCar();
    EXPECT_TRUE(s.world.log.contains("Car -1 is not in the shop; nothing to buy or select"));
    // The key that a negative id would produce must not appear in the store.
    EXPECT_EQ(s.saved("Car-1_Bought"), -99);
    EXPECT_EQ(s.saved(progress::kCoins), 800);
    // The save never had this key, and building the shop with car 0 as the default doesn't write
    // it either.
    EXPECT_EQ(s.saved(progress::kCurrentSelectedCar), -99) << "no selection is saved";
  }
}

TEST(CarShop, SideButtonsMoveTheListSideways) {
  Shop s;
  s.shop().AddscrollViewRectWidth(-120.5f);
  s.shop().AddscrollViewRectWidth(20.0f);
  // The moves add up from the starting x: 10 - 120.5 + 20 = -90.5, while y and z stay. The parent
  // of the list has no RectTransform here and the moves aren't limited.
  EXPECT_EQ(s.at("Shop/Scroll").localPosition(), engine::Vec3(-90.5f, 20, 30));
  EXPECT_EQ(s.at("Shop/Scroll").get<engine::RectTransform>()->size, engine::Vec2(100, 100)) << "no width changes";
}

TEST(CarShop, SideButtonsStopAtBothEndsOfTheListInItsView) {
  // The width of the list, the moves made one after another, and the x at which the list should
  // end.
  struct Case {
    float contentWidth;
    std::vector<float> moves;
    float x;
  };
  // A view 300 wide: a list 700 wide slides 200 either way from the middle, one narrower not at all.
  const Case cases[] = {{700, {100}, 100}, {700, {150, 150}, 200}, {700, {-1000}, -200}, {700, {-1000, 30}, -170},
                        {200, {50}, 0}};
  for (const Case& c : cases) {
    testing_support::GameWorld world;
    // Only the part needed for sliding is given: the list, with its own width, inside a view 300
    // wide. The other shop parts are left out.
    world.loadText(R"({"scene": [{"name": "Shop", "components": [{"type": "CarShopScript", "scrollViewRect": "Shop/View/List"}],
      "children": [{"name": "View", "components": [{"type": "RectTransform", "size": [300, 400]}],
        "children": [{"name": "List", "components": [{"type": "RectTransform", "size": [)" +
                   std::to_string(c.contentWidth) + R"(, 400]}]}]}]}]})");
    world.run(1);
    auto* shop = world.scene->findPath("Shop")->get<CarShopScript>();
    for (float m : c.moves) shop->AddscrollViewRectWidth(m);
    EXPECT_EQ(world.scene->findPath("Shop/View/List")->localPosition().x, c.x) << c.contentWidth << " wide";
  }
}

TEST(CarShop, MissingPartsAreNamedOnce) {
  testing_support::GameWorld world;
  world.loadText(R"({"scene": [{"name": "Shop", "components": [{"type": "CarShopScript"}]}]})");
  // Two frames, so a warning repeated on every frame would be counted twice.
  world.run(2);
  // All the missing parts come in one message. The scene names no scrollViewRect either, but that
  // one isn't reported.
  EXPECT_EQ(world.log.count("The car shop \"Shop\" is missing: scrollView, scrollContent, scrollItemPrefab, Skins, "
                            "DialogueBox, Dialogue_NoEnoughCash, Dialogue_SelectCurentCar, Coins"),
            1);
  // Without its parts the shop builds no entries and the frames still run through.
  EXPECT_TRUE(world.scene->findPath("Shop")->get<CarShopScript>()->SCI.empty());
}

}  // namespace
