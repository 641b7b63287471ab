/*
 * Registers each component class under a string equal to its C++ name. The string is written out
 * separately, so renaming a class does not by itself change the name that scene data uses.
 */
#include "racers/hazards/register_hazards.h"

#include "racers/hazards/cannon_obstacle.h"
#include "racers/hazards/care_walk_trigger.h"
#include "racers/hazards/hammer_script.h"
#include "racers/hazards/rotator_script.h"
#include "racers/hazards/simple_rotation_bar_script.h"
#include "racers/hazards/trigger_enter_exit.h"

namespace game {

void registerHazards(engine::Registry& registry) {
  registry.add<TriggerEnterExit>("TriggerEnterExit");
  registry.add<CareWalkTrigger>("CareWalkTrigger");
  registry.add<HammerScript>("HammerScript");
  registry.add<CannonObstacle>("CannonObstacle");
  registry.add<SimpleRotationBarScript>("SimpleRotationBarScript");
  registry.add<RotatorScript>("RotatorScript");
}

}  // namespace game
