#include "racers/helper_script.h"

#include "racers/hazards/camera_shake.h"
#include "racers/hazards/transparency.h"

namespace game {

// The speed table is static; the component itself is placed in scenes so hammers can shake
// the camera through it.
void HelperScript::describe(engine::TypeBuilder<HelperScript>& t) {
  t.method("ShakeCam", &HelperScript::ShakeCam)
      .method("SetTransparent", &HelperScript::SetTransparent)
      .method("ResetTransparecy", &HelperScript::ResetTransparecy);
}

void HelperScript::ShakeCam() { shakeCam(*this); }
void HelperScript::Shake(float duration, float magnitude) { startShake(*this, duration, magnitude); }
void HelperScript::SetTransparent(engine::Entity* x) { readRendererColours(x); }
void HelperScript::ResetTransparecy(engine::Entity* x) { readRendererColours(x); }
void HelperScript::ChangeAlpha(const engine::Material& mat, float alphaValue) { readMaterialColour(mat, alphaValue); }

}  // namespace game
