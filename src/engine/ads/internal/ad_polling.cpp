/*
 * Passes the scene's real clock to the ad service and reports when an ad holds frames.
 */
#include "engine/ads/internal/ad_polling.h"

#include "engine/ads/ad_service.h"

namespace engine {

void AdPolling::frameBegin(Scene& scene) { scene.ads().update(scene.time().realTime); }

bool AdPolling::holdsGame(const Scene& scene) const { return scene.ads().isShowing(); }

}  // namespace engine
