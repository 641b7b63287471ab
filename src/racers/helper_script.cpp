#include "racers/helper_script.h"

namespace game {

// The speed table is static and needs no registration; the component itself is placed in
// scenes so hazards can reach it.
void HelperScript::describe(engine::TypeBuilder<HelperScript>& /*t*/) {}

}  // namespace game
