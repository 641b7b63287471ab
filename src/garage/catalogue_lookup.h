#pragma once
// Catalogue entries by position, with the damaged-save rule: an id or index outside the list
// (a "CurrentSelectedCar" from an old or tampered save, say) uses entry 0 and logs a warning.
#include "garage/characters.h"

namespace engine {
class Log;
}

namespace game {

// Null (and a warning) only when the list is empty.
const MyCars* carOrFirst(const Characters& catalogue, int carId, engine::Log& log);
const MyChar* skinOrFirst(const Characters& catalogue, int skinIndex, engine::Log& log);

// Puts `skin`'s material into slots 0 and 1 of the renderer on `figure`'s first child. A
// figure without such a renderer, or one with fewer than two slots, is left as it is and logged.
void dressWithSkin(engine::Entity* figure, const MyChar& skin, engine::Log& log);

}  // namespace game
