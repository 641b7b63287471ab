#pragma once
// One entry of the car shop's list: the exhibit of a car, its price, and whichever of its three
// controls fits: buy (locked), select (bought, not chosen) or the selected marker.
#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"

namespace engine {
class Text;
}

namespace game {

class CarShopScript;

class ShopCarInfo final : public engine::Component {
 public:
  // The shop that owns the entry; the item template already points at it, and so do its copies.
  engine::Ref<CarShopScript> CSS;
  int CarID = 0;
  int Price = 20;
  engine::Ref<engine::Text> CarPrice;
  // The car's name on its card; an entry without the label shows none.
  engine::Ref<engine::Text> CarName;
  engine::EntityRef Button_Buy;
  engine::EntityRef Button_Select;
  engine::EntityRef Button_Selected;
  // Where the exhibit (the copy of the car's model) goes.
  engine::EntityRef CarParent;

  static void describe(engine::TypeBuilder<ShopCarInfo>& t);

  void isLocked();
  void isBought();
  void isSelected();
  // A control of the entry was pressed: opens the confirmation, or the not-enough-coins message.
  void OnClickSelect();
  // Shown with a blank after "$", unlike the balance.
  void SetPrice(int price);

 private:
  void showControls(bool buy, bool select, bool selected);
  void offerToShop(CarShopScript& shop, bool owned);
};

}  // namespace game
