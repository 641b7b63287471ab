#pragma once
// An image with a colour and a fill amount: the lobby's search bar fills up through it. Its
// sprite is the picture it shows, tinted by the colour: empty for a plain rectangle, or one of
// the shapes the front end draws ("star").
#include <string>

#include "engine/objects/component.h"
#include "engine/core/math.h"
#include "engine/data/registry.h"

namespace engine {

class Image : public Component {
 public:
  static void describe(TypeBuilder<Image>& t) {
    t.field("fillAmount", &Image::fill_).field("color", &Image::color).field("sprite", &Image::sprite);
  }

  Color color{1.0f};
  std::string sprite;

  float fillAmount() const { return fill_; }
  // Clamped to [0, 1] as a 32-bit float: a bar that grows by 0.0125 a step stops at exactly 1.
  // Not a number counts as empty.
  void setFillAmount(float amount);

  // Authored values pass the same clamp as values set by code.
  void onWake() override { setFillAmount(fill_); }

 private:
  float fill_ = 1.0f;
};

}  // namespace engine
