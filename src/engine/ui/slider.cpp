/*
 * Keeps the value inside the range whichever end is larger: with ends 5 and 2, a value of 9
 * becomes 5 and NaN becomes 2.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::setValue(float v) {
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  value_ = std::isnan(v) ? lo : std::clamp(v, lo, hi);
}

void Slider::setRange(float lo, float hi) {
  min_ = lo;
  max_ = hi;
  setValue(value_);
}

}  // namespace engine
