#pragma once
// Tints a level's water by the level number: a quarter of a second after its first frame, the
// water's deep colour becomes entry (CurrLevel mod 10) of AvailableColors. The surface colour
// stays as authored.
#include <vector>

#include "engine/objects/component.h"
#include "engine/data/registry.h"
#include "engine/core/math.h"

namespace engine {
class WaterSurface;
}

namespace game {

class WaterColorHelperScript final : public engine::Component {
 public:
  static constexpr std::size_t kColours = 10;  // one per last digit of the level number

  engine::Ref<engine::WaterSurface> WaterScript;
  std::vector<engine::Color> AvailableColors;

  static void describe(engine::TypeBuilder<WaterColorHelperScript>& t);
  void onFirstFrame() override;
  void ChangeWaterColor();
};

}  // namespace game
