/*
 * Fills a registry with the engine's component types and builds the systems a scene runs each
 * frame. The two functions share no state, and the caller owns the systems it gets back.
 */
#include "engine/engine_modules.h"

#include "engine/ads/internal/ad_polling.h"
#include "engine/anim/register_anim.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/music_loop.h"
#include "engine/device/internal/device_frame.h"
#include "engine/path/register_path.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/register_physics.h"
#include "engine/render/register_render.h"
#include "engine/ui/register_ui.h"

namespace engine {

void registerEngineModules(Registry& registry) {
  registry.add<AudioSource>("AudioSource");
  registry.add<MusicLoop>("MusicLoop");
  registerAnimation(registry);
  registerPath(registry);
  registerPhysics(registry);
  registerRender(registry);
  registerUi(registry);
}

std::vector<std::unique_ptr<SceneSystem>> makeEngineSystems() {
  std::vector<std::unique_ptr<SceneSystem>> systems;
  // Comes first so that a pending back press is taken up for this frame even when an ad then holds
  // the game.
  systems.push_back(std::make_unique<DeviceFrame>());
  systems.push_back(std::make_unique<AdPolling>());
  systems.push_back(std::make_unique<PhysicsWorld>());
  return systems;
}

}  // namespace engine
