/*
 * Adds seven component types to the registry, each under a string equal to its class name. Scene
 * data picks a component by that string, so renaming a class must leave the string alone.
 */
#include "racers/register_racers.h"

#include "racers/ai_script.h"
#include "racers/car_player_script.h"
#include "racers/helper_script.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"
#include "racers/sound_manager.h"

namespace game {

void registerRacers(engine::Registry& registry) {
  registry.add<PathFollower>("PathFollower");
  registry.add<HelperScript>("HelperScript");
  registry.add<SoundManager>("SoundManager");
  registry.add<CarPlayerScript>("CarPlayerScript");
  registry.add<CarWheel>("CarWheel");
  registry.add<PlayerScript>("PlayerScript");
  registry.add<AiScript>("AiScript");
}

}  // namespace game
