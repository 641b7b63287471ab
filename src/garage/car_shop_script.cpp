/*
 * Builds the shop's list from the catalogue at the first frame, then carries out confirmed
 * purchases and selections against the saved progress. SCI is filled in car order, so a car id is
 * also an index into it, and the methods rely on that. An entry's click leaves ClickedCarID and
 * ClickedCarPrice here, and OnClick_YesSelectCar uses them later. The confirmed id then travels
 * through the static CurrentSelectedCar to ResetCars, which shows the entries' states again and
 * stores the id.
 */
#include "garage/car_shop_script.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "garage/car_ownership.h"
#include "garage/characters.h"
#include "garage/shop_car_info.h"
#include "racers/car_player_script.h"
#include "state/saved_progress.h"

namespace game {

namespace {
// The layer the user-interface camera draws: exhibits must be on it to show in the list.
constexpr int kUiLayer = 5;
// -1 rather than 0 shows the list from its first entry.
constexpr float kListStart = -1.0f;

// Joins the names of the parts that are not set: "Skins, scrollContent".
std::string missingParts(std::initializer_list<std::pair<const char*, bool>> parts) {
  std::string out;
  // The separator goes in only once out holds a name: with the first and third of three parts
  // unset, the result is "first, third". A complete set gives an empty string, which callers take
  // as nothing to report.
  for (const auto& [name, present] : parts)
    if (!present) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

// The price leaves the balance through addCoins, which saturates at the integer limits. A
// damaged price of the lowest integer has no positive counterpart, so its negation is clamped.
void payPrice(engine::Preferences& prefs, int price) {
  // The widening has to come before the minus sign, because negating the lowest int overflows. A
  // price of 300 gives -300; -2147483648 gives 2147483648, which the clamp lowers to 2147483647.
  const long long delta = -static_cast<long long>(price);
  progress::addCoins(prefs, static_cast<int>(std::clamp<long long>(delta, std::numeric_limits<int>::min(),
                                                                   std::numeric_limits<int>::max())));
}
}  // namespace

void CarShopScript::describe(engine::TypeBuilder<CarShopScript>& t) {
  t.field("scrollView", &CarShopScript::scrollView)
      .field("scrollContent", &CarShopScript::scrollContent)
      .field("scrollItemPrefab", &CarShopScript::scrollItemPrefab)
      .field("Skins", &CarShopScript::Skins)
      .field("ClickedCarPrice", &CarShopScript::ClickedCarPrice)
      .field("ClickedCarID", &CarShopScript::ClickedCarID)
      .field("DialogueBox", &CarShopScript::DialogueBox)
      .field("Dialogue_NoEnoughCash", &CarShopScript::Dialogue_NoEnoughCash)
      .field("Dialogue_SelectCurentCar", &CarShopScript::Dialogue_SelectCurentCar)
      .field("Coins", &CarShopScript::Coins)
      .field("scrollViewRect", &CarShopScript::scrollViewRect)
      .field("DialogueQuestion", &CarShopScript::DialogueQuestion)
      .method("updateCoinsUI", &CarShopScript::updateCoinsUI)
      .method("OnClick_YesSelectCar", &CarShopScript::OnClick_YesSelectCar)
      .method("ResetCars", &CarShopScript::ResetCars)
      .method("AddscrollViewRectWidth", &CarShopScript::AddscrollViewRectWidth);
}

void CarShopScript::onFirstFrame() {
  warnAboutMissingParts();
  // Seeding comes before the balance and the list, since both read the preferences it may write.
  progress::seedFirstRun(scene().prefs(), log());
  updateCoinsUI();
  GenerateItem();
  if (scrollView) scrollView->horizontalNormalizedPosition = kListStart;
}

void CarShopScript::warnAboutMissingParts() const {
  const std::string missing = missingParts({{"scrollView", bool(scrollView)},
                                            {"scrollContent", bool(scrollContent)},
                                            {"scrollItemPrefab", bool(scrollItemPrefab)},
                                            {"Skins", bool(Skins)},
                                            {"DialogueBox", bool(DialogueBox)},
                                            {"Dialogue_NoEnoughCash", bool(Dialogue_NoEnoughCash)},
                                            {"Dialogue_SelectCurentCar", bool(Dialogue_SelectCurentCar)},
                                            {"Coins", bool(Coins)}});
  // Only a log line: start-up goes on with the parts there are. scrollViewRect is not in the list
  // because AddscrollViewRectWidth reports its absence when called.
  if (!missing.empty()) log().warning("The car shop \"" + entity().path() + "\" is missing: " + missing);
}

void CarShopScript::updateCoinsUI() {
  if (Coins) Coins->setText("$" + std::to_string(scene().prefs().getInt(progress::kCoins, 0)));
}

void CarShopScript::GenerateItem() {
  engine::Preferences& prefs = scene().prefs();
  // Without a catalogue the count is 0, so the loop is skipped, SCI stays empty and entryOrFirst
  // returns null below.
  const std::size_t carCount = Skins ? Skins->AvailableCars.size() : 0;
  for (std::size_t i = 0; i < carCount; ++i) {
    const int k = static_cast<int>(i);
    ShopCarInfo* info = makeEntry(k);
    // Stops instead of skipping: later cars use the same template, and a gap would shift every
    // following entry away from its car id.
    if (!info) break;
    // Car 0 is every player's from the start, stored flag or not.
    const int flag = *ownership::boughtFlag(prefs, k, k == 0 ? ownership::kOwned : ownership::kNotOwned);
    // markBought does not save; the single save after the loop stores this flag.
    if (k == 0) ownership::markBought(prefs, k);
    if (flag == ownership::kOwned) info->isBought();
    else if (flag == ownership::kNotOwned) info->isLocked();
    // Any other value is a damaged flag: the controls stay as the template has them.
  }
  // Must follow the loop, because isSelected replaces the select button that isBought has just
  // shown. A stored id outside the list changes only what is shown here, not the stored value.
  if (ShopCarInfo* selected = entryOrFirst(prefs.getInt(progress::kCurrentSelectedCar, 0))) selected->isSelected();
  prefs.save();
}

ShopCarInfo* CarShopScript::makeEntry(int k) {
  engine::Entity* entry = scene().instantiate(scrollItemPrefab, nullptr);
  ShopCarInfo* info = entry ? entry->get<ShopCarInfo>() : nullptr;
  if (!info) {
    log().warning("The car shop's item template carries no ShopCarInfo; the list stops before car " +
                  std::to_string(k));
    // The copy already exists in the scene, so it is destroyed here or it would stay behind
    // without a card.
    if (entry) scene().destroy(*entry);
    return nullptr;
  }
  const std::string missing = missingParts({{"CarPrice", bool(info->CarPrice)},
                                            {"Button_Buy", bool(info->Button_Buy)},
                                            {"Button_Select", bool(info->Button_Select)},
                                            {"Button_Selected", bool(info->Button_Selected)},
                                            {"CarParent", bool(info->CarParent)}});
  if (!missing.empty()) log().warning("Shop entry of car " + std::to_string(k) + " is missing: " + missing);

  // The index is in range because GenerateItem counts k over this same vector.
  const MyCars& car = Skins->AvailableCars[static_cast<std::size_t>(k)];
  // Without CarParent there is no exhibit, but the entry still gets its price, name and controls.
  engine::Entity* exhibit = info->CarParent ? scene().instantiate(car.CarPrefab, info->CarParent.get()) : nullptr;
  info->CarID = k;
  info->SetPrice(car.price);
  if (info->CarName) info->CarName->setText(car.name);
  // Appended once for each successful call, with k rising from 0, which is what puts car k at
  // SCI[k].
  SCI.emplace_back(info);
  if (exhibit) {
    exhibit->setActive(true);
    SetLayer(kUiLayer, *exhibit);
    if (auto* body = exhibit->get<CarPlayerScript>()) exhibit->setLocalScale(body->carShopSize);
    else log().warning("Car " + std::to_string(k) + " has no CarPlayerScript; its exhibit keeps the model's scale");
    exhibit->setLocalEuler(engine::Vec3(0.0f));
  }
  // Named before it joins scrollContent, so that cardName compares the name only with the cards
  // already in the list.
  entry->setName(cardName(k, car.name));
  entry->setActive(true);
  // Local placement kept: the entry sits in the list as the template places it.
  entry->setParent(scrollContent.get(), false);
  return info;
}

std::string CarShopScript::cardName(int k, const std::string& carName) const {
  // The order of the tests means findChild is not asked about an empty name or one with a "/". If
  // cars 1 and 4 are both called "Comet", card 1 keeps the name and card 4 becomes "Car4".
  const bool usable = !carName.empty() && carName.find('/') == std::string::npos &&
                      !(scrollContent && scrollContent->findChild(carName));
  return usable ? carName : "Car" + std::to_string(k);
}

void CarShopScript::SetLayer(int newLayer, engine::Entity& trans) {
  trans.setLayer(newLayer);
  // Reaches the whole tree below trans. A child with children of its own is set twice to the same
  // value, and a childless one ends the descent.
  for (const auto& child : trans.children()) {
    child->setLayer(newLayer);
    if (child->childCount() > 0) SetLayer(newLayer, *child);
  }
}

ShopCarInfo* CarShopScript::entryOrFirst(int carId) {
  if (SCI.empty()) return nullptr;
  // The sign is tested before the cast, which would turn a negative id into a huge index. With 5
  // entries, ids 0 to 4 pass, while -1 and 5 fall back to entry 0.
  if (carId < 0 || static_cast<std::size_t>(carId) >= SCI.size()) {
    log().warning("The selected car " + std::to_string(carId) + " is not in the shop; showing car 0 as selected");
    return SCI.front().get();
  }
  return SCI[static_cast<std::size_t>(carId)].get();
}

void CarShopScript::OnClick_YesSelectCar() {
  // This test also guarantees an id that is not negative, so the optional dereferenced below holds
  // a value.
  if (ClickedCarID < 0 || static_cast<std::size_t>(ClickedCarID) >= SCI.size()) {
    log().warning("Car " + std::to_string(ClickedCarID) + " is not in the shop; nothing to buy or select");
    return;
  }
  engine::Preferences& prefs = scene().prefs();
  // The price was tested when the dialog opened and is not tested again.
  if (*ownership::boughtFlag(prefs, ClickedCarID, ownership::kNotOwned) == ownership::kNotOwned) {
    // The flag is read afresh on each confirmation, so a second yes for the same car finds it
    // owned and pays nothing. With 500 coins and a price of 300, the first yes leaves 200.
    payPrice(prefs, ClickedCarPrice);
    ownership::markBought(prefs, ClickedCarID);
    // Saved once both the payment and the flag are written, so that neither is stored without the
    // other.
    prefs.save();
    updateCoinsUI();
  }
  // Set before the call, because ResetCars takes the selection from this member and saves it.
  CurrentSelectedCar = ClickedCarID;
  ResetCars();
}

void CarShopScript::ResetCars() {
  engine::Preferences& prefs = scene().prefs();
  for (std::size_t i = 0; i < SCI.size(); ++i) {
    ShopCarInfo* info = SCI[i].get();
    // The index still advances past an entry that is gone, so i remains the car id for the rest.
    if (!info) continue;
    const int flag = *ownership::boughtFlag(prefs, static_cast<int>(i), ownership::kNotOwned);
    if (flag == ownership::kNotOwned) info->isLocked();
    else if (flag == ownership::kOwned) info->isBought();
  }
  // Runs after the loop for the same reason as in GenerateItem: the selected marker has to replace
  // the state the loop gave that entry.
  if (ShopCarInfo* selected = entryOrFirst(CurrentSelectedCar)) selected->isSelected();
  prefs.setInt(progress::kCurrentSelectedCar, CurrentSelectedCar);
  prefs.save();
}

void CarShopScript::AddscrollViewRectWidth(float x) {
  if (!scrollViewRect) {
    log().warning("The car shop has no scrollViewRect to move");
    return;
  }
  engine::Vec3 p = scrollViewRect->localPosition();
  p.x += x;
  // The list slides within its view (the rectangle's parent): past an end the screen would
  // show no card at all.
  const engine::Entity* view = scrollViewRect->entity().parent();
  if (const auto* viewRect = view ? view->get<engine::RectTransform>() : nullptr) {
    // Half the surplus width is the travel to each side of x = 0. A list 1000 wide in a view 400
    // wide has room 300, so x = 250 moved by 100 stops at 300. A list narrower than its view gets
    // room 0 and stays at 0; without the max, the clamp's lower bound would exceed its upper one,
    // which std::clamp does not allow.
    const float room = std::max(0.0f, (scrollViewRect->size.x - viewRect->size.x) * 0.5f);
    p.x = std::clamp(p.x, -room, room);
  }
  // When the parent is absent or has no RectTransform there is no width to compare with, and the
  // move is applied unlimited.
  scrollViewRect->setLocalPosition(p);
}

void CarShopScript::askAbout(int carId, int price, bool owned) {
  if (!DialogueQuestion) return;
  // Skins and the sign are tested before the vector is indexed. For a car "Comet" at 300 that is
  // not owned, the text becomes "Buy the Comet for $ 300?".
  const std::string name = Skins && carId >= 0 && static_cast<std::size_t>(carId) < Skins->AvailableCars.size()
                               ? Skins->AvailableCars[static_cast<std::size_t>(carId)].name
                               : "this car";
  DialogueQuestion->setText(owned ? "Drive the " + name + "?" : "Buy the " + name + " for $ " + std::to_string(price) + "?");
}

}  // namespace game
