#include "engine/engine_modules.h"

#include "engine/audio/audio_source.h"

namespace engine {

void registerEngineModules(Registry& registry) { registry.add<AudioSource>("AudioSource"); }

std::vector<std::unique_ptr<SceneSystem>> makeEngineSystems() { return {}; }

}  // namespace engine
