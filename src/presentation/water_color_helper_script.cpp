/*
 * Picks one colour from a list by the level number and writes it into the water's material. The
 * first frame only schedules the change; when it runs, it logs the main colour, then either sets
 * the deep colour or warns and leaves the material alone.
 */
#include "presentation/water_color_helper_script.h"

#include <cstdio>
#include <string>

#include "engine/objects/entity.h"
#include "engine/core/log.h"
#include "engine/render/water_surface.h"
#include "state/game_state.h"

namespace game {

namespace {
std::string describeVector(engine::Vec4 v) {
  char text[96];
  // Text too long for the buffer is cut off but still zero-terminated.
  std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z), static_cast<double>(v.w));
  return text;
}
}  // namespace

void WaterColorHelperScript::describe(engine::TypeBuilder<WaterColorHelperScript>& t) {
  t.field("WaterScript", &WaterColorHelperScript::WaterScript)
      .field("AvailableColors", &WaterColorHelperScript::AvailableColors).minCount(kColours)
      .method("ChangeWaterColor", &WaterColorHelperScript::ChangeWaterColor);
}

// The name has to match the one describe passes to method.
void WaterColorHelperScript::onFirstFrame() { invoke("ChangeWaterColor", 0.25f); }

void WaterColorHelperScript::ChangeWaterColor() {
  if (!WaterScript) {
    log().warning("WaterColorHelperScript on \"" + entity().path() + "\" has no water surface (WaterScript)");
    return;
  }
  engine::Material& water = WaterScript->material();
  log().debug(describeVector(water.getVector("_Color")));
  // Bonus levels are tinted by the normal level they stand before.
  const int i = GameState::CurrLevel % static_cast<int>(kColours);
  // Level 23 gives index 3. A negative level gives a negative remainder (-3 gives -3), and the
  // list's size comes from data, so both ends are checked before indexing.
  if (i < 0 || static_cast<std::size_t>(i) >= AvailableColors.size()) {
    log().warning("WaterColorHelperScript on \"" + entity().path() + "\" has no colour " + std::to_string(i) +
                  " for level " + std::to_string(GameState::CurrLevel) + " (it has " +
                  std::to_string(AvailableColors.size()) + "); the water keeps its deep colour");
    return;
  }
  water.setVector("_DeepColor", AvailableColors[static_cast<std::size_t>(i)]);
}

}  // namespace game
