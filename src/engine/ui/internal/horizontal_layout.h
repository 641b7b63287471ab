#pragma once
// Lines up the active children of its entity from left to right, each centred in its own
// width, from the left edge of this entity's own rectangle. A list whose entries are made at run
// time (the car shop's) is laid out by this, not by the code that makes the entries.
#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace engine {

class HorizontalLayout final : public Component {
 public:
  float spacing = 0.0f;  // canvas units between two children
  float padding = 0.0f;  // canvas units before the first child

  static void describe(TypeBuilder<HorizontalLayout>& t) {
    t.field("spacing", &HorizontalLayout::spacing).field("padding", &HorizontalLayout::padding);
  }

  // Runs after every frame, so children added or switched on during the frame are in place
  // before it is drawn.
  void onAfterFrame() override { arrange(); }
  void arrange();
};

}  // namespace engine
