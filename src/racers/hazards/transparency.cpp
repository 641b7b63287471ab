#include "racers/hazards/transparency.h"

#include "engine/objects/entity.h"
#include "engine/render/renderer.h"

namespace game {

namespace {
constexpr const char* kMainColour = "_Color";
}  // namespace

void readRendererColours(const engine::Entity* x) {
  if (!x) return;
  for (const engine::Renderer* r : x->getInChildren<engine::Renderer>())
    // The slot's material as it stands: asking for the renderer's own instance would copy it.
    if (engine::MaterialRef m = r->sharedMaterial()) (void)m->getColor(kMainColour);
}

void readMaterialColour(const engine::Material& mat, float /*alphaValue*/) { (void)mat.getColor(kMainColour); }

}  // namespace game
