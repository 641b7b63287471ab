#pragma once
// The engine's own component types and frame systems, in one place for the program and tests.
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/data/registry.h"

namespace engine {

void registerEngineModules(Registry& registry);
// The systems a running scene needs (physics); the caller adds them to its scene.
std::vector<std::unique_ptr<SceneSystem>> makeEngineSystems();

}  // namespace engine
