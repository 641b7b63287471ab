/*
 * Starts a routine at the first frame that walks the three colour fields in turn and has apply()
 * set each on the entity's renderers.
 */
#include "presentation/change_transparency.h"

#include "engine/objects/entity.h"
#include "engine/render/renderer.h"

namespace game {

void ChangeTransparency::describe(engine::TypeBuilder<ChangeTransparency>& t) {
  t.field("color1", &ChangeTransparency::color1)
      .field("color2", &ChangeTransparency::color2)
      .field("color3", &ChangeTransparency::color3)
      .field("waitTime", &ChangeTransparency::waitTime)
      .routine("ChangeTrans", &ChangeTransparency::ChangeTrans);
}

void ChangeTransparency::onFirstFrame() { startRoutine("ChangeTrans"); }

engine::Routine ChangeTransparency::ChangeTrans() {
  co_await engine::WaitSeconds{waitTime};
  for (;;) {
    // Pointers to the fields, not copies: a colour changed mid-cycle shows at its next turn.
    for (const engine::Color* colour : {&color1, &color2, &color3}) {
      apply(*colour);
      // Without this wait the endless loop would never hand control back.
      co_await engine::WaitSeconds{waitTime};
    }
  }
}

void ChangeTransparency::apply(engine::Color colour) {
  for (const auto& c : entity().components())
    if (auto* r = dynamic_cast<engine::Renderer*>(c.get())) r->material().setColor("_Color", colour);
}

}  // namespace game
