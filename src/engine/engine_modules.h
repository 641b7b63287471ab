#pragma once
// The engine's own component types and frame systems, in one place for the program and tests.
#include <memory>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/data/registry.h"

namespace engine {

void registerEngineModules(Registry& registry);
// The systems a running scene needs, in frame order: the device's frame boundary, the ad
// service's polling (which holds the game under a full-screen ad), physics. A world
// (engine/world.h) adds them to its scene and keeps them until the scene is gone.
std::vector<std::unique_ptr<SceneSystem>> makeEngineSystems();

}  // namespace engine
