#pragma once
// The two level lists. Its entity is the parent of the normal level entities, in list order.
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"

namespace game {

class LevelsParentScript final : public engine::Component {
 public:
  // Every index the wrap rule can give (0 to 59) must have a level.
  static constexpr std::size_t kNormalLevels = 60;

  std::vector<engine::EntityRef> Levels;
  std::vector<engine::EntityRef> BonusLevels;

  static void describe(engine::TypeBuilder<LevelsParentScript>& t) {
    t.field("Levels", &LevelsParentScript::Levels).minCount(kNormalLevels)
        .field("BonusLevels", &LevelsParentScript::BonusLevels).minCount(1);
  }
};

}  // namespace game
