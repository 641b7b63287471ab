/*
 * Binds the component type to the string that scene content names it by.
 */
#include "ads/register_ads.h"

#include "ads/adcontrol.h"

namespace game {

void registerAds(engine::Registry& registry) { registry.add<Adcontrol>("Adcontrol"); }

}  // namespace game
