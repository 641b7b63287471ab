#include "garage/characters.h"

namespace game {

void MyChar::describeRecord(engine::RecordBuilder<MyChar>& r) {
  r.field("name", &MyChar::name).field("mat", &MyChar::mat);
}

void MyCars::describeRecord(engine::RecordBuilder<MyCars>& r) {
  r.field("name", &MyCars::name).field("CarPrefab", &MyCars::CarPrefab).field("price", &MyCars::price);
}

void Characters::describe(engine::TypeBuilder<Characters>& t) {
  // The player's car comes from the car list whatever kind the opponents use, and car 0 is
  // the one every player owns, so a scene without a single car cannot start a race. Skins are
  // only needed by scenes that dress runners on foot.
  t.field("AvailableSkins", &Characters::AvailableSkins)
      .field("AvailableCars", &Characters::AvailableCars)
      .minCount(1);
}

void SuperCarInformation::describeRecord(engine::RecordBuilder<SuperCarInformation>& r) {
  r.field("CarID", &SuperCarInformation::CarID).field("CarName", &SuperCarInformation::CarName);
}

void SuperCarScript::describe(engine::TypeBuilder<SuperCarScript>& t) {
  t.field("SCI", &SuperCarScript::SCI)
      .field("TestCarNumber", &SuperCarScript::TestCarNumber)
      .field("TestCarName", &SuperCarScript::TestCarName);
}

}  // namespace game
