/*
 * Switches one shop entry between its three controls and answers its click. The click reads the
 * car's flag and the balance from the preferences, then offerToShop passes the car's id and price
 * to the shop. Nothing is paid or stored here: that happens in the shop's OnClick_YesSelectCar,
 * after which the shop sets the state of its entries again.
 */
#include "garage/shop_car_info.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/text.h"
#include "garage/car_ownership.h"
#include "garage/car_shop_script.h"
#include "state/saved_progress.h"

namespace game {

namespace {
// Missing parts of an entry were reported when the list was built; here they are just skipped.
void switchTo(const engine::EntityRef& e, bool on) {
  if (e) e->setActive(on);
}
}  // namespace

void ShopCarInfo::describe(engine::TypeBuilder<ShopCarInfo>& t) {
  t.field("CSS", &ShopCarInfo::CSS)
      .field("CarID", &ShopCarInfo::CarID)
      .field("Price", &ShopCarInfo::Price)
      .field("CarPrice", &ShopCarInfo::CarPrice)
      .field("CarName", &ShopCarInfo::CarName)
      .field("Button_Buy", &ShopCarInfo::Button_Buy)
      .field("Button_Select", &ShopCarInfo::Button_Select)
      .field("Button_Selected", &ShopCarInfo::Button_Selected)
      .field("CarParent", &ShopCarInfo::CarParent)
      .method("isLocked", &ShopCarInfo::isLocked)
      .method("isBought", &ShopCarInfo::isBought)
      .method("isSelected", &ShopCarInfo::isSelected)
      .method("OnClickSelect", &ShopCarInfo::OnClickSelect)
      .method("SetPrice", &ShopCarInfo::SetPrice);
}

// Sets all three controls at once, so each state fully replaces the one before and callers need
// not undo it.
void ShopCarInfo::showControls(bool buy, bool select, bool selected) {
  switchTo(Button_Buy, buy);
  switchTo(Button_Select, select);
  switchTo(Button_Selected, selected);
}

void ShopCarInfo::isLocked() { showControls(true, false, false); }
void ShopCarInfo::isBought() { showControls(false, true, false); }
void ShopCarInfo::isSelected() { showControls(false, false, true); }

void ShopCarInfo::SetPrice(int price) {
  // Kept even when the label is not set, because the balance test and the offer read this number,
  // not the text.
  Price = price;
  if (CarPrice) CarPrice->setText("$ " + std::to_string(price));
}

void ShopCarInfo::offerToShop(CarShopScript& shop, bool owned) {
  switchTo(shop.Dialogue_SelectCurentCar, true);
  // The confirmation reads the id and price from the shop, not from the entry, so both are copied
  // at every offer.
  shop.ClickedCarID = CarID;
  shop.ClickedCarPrice = Price;
  shop.askAbout(CarID, Price, owned);
}

void ShopCarInfo::OnClickSelect() {
  CarShopScript* shop = CSS.get();
  if (!shop) {
    log().warning("Shop entry \"" + entity().path() + "\" has no shop (CSS) to open its dialog");
    return;
  }
  engine::Preferences& prefs = scene().prefs();
  const std::optional<int> flag = ownership::boughtFlag(prefs, CarID, ownership::kNotOwned);
  // The result is empty only for a negative id; the dereferences below depend on this return.
  if (!flag) {
    log().warning("Shop entry \"" + entity().path() + "\" has car id " + std::to_string(CarID) +
                  ", which names no car");
    return;
  }
  if (*flag == ownership::kOwned) {
    switchTo(shop->DialogueBox, true);
    offerToShop(*shop, true);
  } else if (*flag == ownership::kNotOwned) {
    switchTo(shop->DialogueBox, true);
    // A balance equal to the price is enough: 300 coins get the offer for a car at 300, but the
    // message for one at 301.
    if (prefs.getInt(progress::kCoins, 0) >= Price) {
      offerToShop(*shop, false);
    } else {
      // The earlier offer stays as it was: the confirmation cannot be reached from here.
      switchTo(shop->Dialogue_NoEnoughCash, true);
    }
  }
  // Any other stored value is a damaged flag: the entry stays inert.
}

}  // namespace game
