#include "game/register_game.h"

namespace game {

void registerGameComponents(engine::Registry& /*registry*/) {}

}  // namespace game
