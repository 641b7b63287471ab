#pragma once
// Makes the render model known to content: "Renderer", "Camera", "Light", "ParticleEffect",
// "WaterSurface" and the scene files' "materials" section.
#include "engine/data/registry.h"

namespace engine {

void registerRender(Registry& registry);

}  // namespace engine
