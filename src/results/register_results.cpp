/*
 * Adds one component type, keyed by a string equal to its class name.
 */
#include "results/register_results.h"

#include "results/level_complete_ui_script.h"

namespace game {

void registerResults(engine::Registry& registry) { registry.add<LevelCompleteUIScript>("LevelCompleteUIScript"); }

}  // namespace game
