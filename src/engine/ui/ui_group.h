#pragma once
// A group of widgets drawn with one opacity: screens fade in through it.
#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace engine {

class UiGroup : public Component {
 public:
  static void describe(TypeBuilder<UiGroup>& t) { t.field("alpha", &UiGroup::alpha); }

  // Stored as set, not clamped: the results screen's fade adds 0.05 a step until the alpha
  // passes 1.0, so it has to be able to pass it. The front end clamps when drawing.
  float alpha = 1.0f;
};

}  // namespace engine
