/*
 * Starts one endless routine at the first frame that switches every image off, switches one on and
 * waits.
 */
#include "presentation/keep_changing_images.h"

#include "engine/core/log.h"

namespace game {

void KeepChangingImages::describe(engine::TypeBuilder<KeepChangingImages>& t) {
  t.field("Images", &KeepChangingImages::Images).minCount(1)
      .routine("KeepChanging", &KeepChangingImages::KeepChanging);
}

void KeepChangingImages::onFirstFrame() { startRoutine("KeepChanging"); }

engine::Routine KeepChangingImages::KeepChanging() {
  // Without this exit an empty list would be indexed at 0 below.
  if (Images.empty()) {
    log().warning("KeepChangingImages on \"" + entity().path() + "\" has no images to show");
    co_return;
  }
  counter = 0;
  for (;;) {
    // Clearing the whole list also hides images the scene left on.
    for (const engine::EntityRef& image : Images)
      if (image) image->setActive(false);
    // An empty reference shows nothing for its turn.
    if (const engine::EntityRef& shown = Images[static_cast<std::size_t>(counter)]) shown->setActive(true);
    ++counter;
    // With three images counter runs 0, 1, 2, and 3 wraps to 0.
    if (counter > static_cast<int>(Images.size()) - 1) counter = 0;
    co_await waitTime;
  }
}

}  // namespace game
