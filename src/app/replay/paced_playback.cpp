/*
 * Collects scaled real time as a debt and plays each recorded frame it covers.
 */
#include "app/replay/paced_playback.h"


namespace app::replay {

void PacedPlayback::advance(double realSeconds) {
  owed_ += realSeconds * speed_;
  // The tolerance keeps rounding from delaying a frame that is exactly due.
  while (!player_.done() && player_.nextFrameLength() <= owed_ + 1e-9) {
    owed_ -= player_.nextFrameLength();
    player_.playFrame();
  }
}

}  // namespace app::replay
