/*
 * Ties the names content uses to the render component types and to the reader of material entries.
 */
#include "engine/render/register_render.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material_ref.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderer.h"
#include "engine/render/water_surface.h"

namespace engine {

void registerRender(Registry& registry) {
  // MaterialRef fields cast this section's entries to Material unchecked, so its reader must
  // produce nothing else.
  registry.addResourceSection(kMaterialsSection, readMaterial);
  registry.add<Renderer>("Renderer");
  registry.add<Camera>("Camera");
  registry.add<Light>("Light");
  registry.add<ParticleEffect>("ParticleEffect");
  registry.add<WaterSurface>("WaterSurface");
}

}  // namespace engine
