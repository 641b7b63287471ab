#pragma once
// A horizontal scroll view: the car shop's strip of cars.
#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace engine {

class ScrollView : public Component {
 public:
  static void describe(TypeBuilder<ScrollView>& t) {
    t.field("horizontalNormalizedPosition", &ScrollView::horizontalNormalizedPosition);
  }

  // 0 is the left end, 1 the right end. Stored as set, without clamping: the shop sets -1 to
  // show its list from the first car, and the front end decides how far the strip can go.
  float horizontalNormalizedPosition = 0.0f;
};

}  // namespace engine
