#pragma once
// A slider: the racers' progress bars. Its value always lies within its range.
#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace engine {

class Slider : public Component {
 public:
  static void describe(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::min_).field("maxValue", &Slider::max_).field("value", &Slider::value_);
  }

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }
  // Clamped to the range; not a number counts as its low end.
  void setValue(float v);
  // The ends may come in either order; the value is clamped into the new range.
  void setRange(float lo, float hi);

  // Authored values pass the same clamp as values set by code.
  void onWake() override { setValue(value_); }

 private:
  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace engine
