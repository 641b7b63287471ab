#pragma once
// The car shop screen: the coin balance and a horizontal list with one entry per car of the
// catalogue. The player buys cars with coins and picks the one to race with; the results live
// only in the saved progress (bought flags, "Coins", "CurrentSelectedCar"), which the level
// setup and the lobby read.
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"
#include "engine/data/template_ref.h"

namespace engine {
class ScrollView;
class Text;
class RectTransform;
}  // namespace engine

namespace game {

class Characters;
class ShopCarInfo;

class CarShopScript final : public engine::Component {
 public:
  // The car id confirmed last in this process; only ResetCars reads it. Everything outside the
  // shop reads the saved "CurrentSelectedCar" instead.
  inline static int CurrentSelectedCar = 0;

  engine::Ref<engine::ScrollView> scrollView;
  engine::EntityRef scrollContent;
  // An entity carrying a ShopCarInfo, copied once per car.
  engine::TemplateRef scrollItemPrefab;
  engine::Ref<Characters> Skins;
  // Entry k is car k. Built at the shop's first frame and kept until the scene reloads.
  std::vector<engine::Ref<ShopCarInfo>> SCI;
  int ClickedCarPrice = 0;
  int ClickedCarID = 0;
  engine::EntityRef DialogueBox;
  engine::EntityRef Dialogue_NoEnoughCash;
  engine::EntityRef Dialogue_SelectCurentCar;
  engine::Ref<engine::Text> Coins;
  engine::Ref<engine::RectTransform> scrollViewRect;
  // The confirmation dialog's question, written as it opens: which car, and its price when
  // the car is not owned yet.
  engine::Ref<engine::Text> DialogueQuestion;

  static void describe(engine::TypeBuilder<CarShopScript>& t);

  void onFirstFrame() override;
  void updateCoinsUI();
  // The confirmation dialog's yes: pays for the offered car if it is not owned, then selects it.
  void OnClick_YesSelectCar();
  // Shows every entry's state again and saves the selection.
  void ResetCars();
  // Moves the list's rectangle sideways by x, but never past either end of the list: the
  // first card stays at the left edge at most, the last at the right. No width changes.
  void AddscrollViewRectWidth(float x);
  // The dialog asks about car `carId`: to drive it when owned, else to buy it for `price`.
  void askAbout(int carId, int price, bool owned);

 private:
  void warnAboutMissingParts() const;
  void GenerateItem();
  // Builds entry k; null (after a warning) when the item template is unusable.
  ShopCarInfo* makeEntry(int k);
  void SetLayer(int newLayer, engine::Entity& trans);
  // Each card has a name of its own, so that a path (a script's click) reaches every one: the
  // car's name, or "Car" and its id when that name is empty, has a "/" or is taken.
  std::string cardName(int k, const std::string& carName) const;
  // Entry `carId`, or entry 0 with a warning when the id is outside the list (a damaged or old
  // save); null only while the list is empty.
  ShopCarInfo* entryOrFirst(int carId);
};

}  // namespace game
