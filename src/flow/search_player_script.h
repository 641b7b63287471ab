#pragma once
// The lobby's widgets; the game controller fills them while it "finds" the opponents.
#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"

namespace engine {
class RichText;
}

namespace game {

class SearchPlayerScript final : public engine::Component {
 public:
  engine::EntityRef ThreePlayer;
  engine::EntityRef _3P_P1;
  engine::Ref<engine::RichText> _3P_P1_Name;
  engine::EntityRef _1P_CarsParent;
  engine::EntityRef _3P_P2;
  engine::Ref<engine::RichText> _3P_P2_Name;
  engine::EntityRef _2P_CarsParent;
  engine::EntityRef _3P_P3;
  engine::EntityRef _3P_CarsParent;
  engine::Ref<engine::RichText> _3P_P3_Name;

  static void describe(engine::TypeBuilder<SearchPlayerScript>& t);
};

}  // namespace game
