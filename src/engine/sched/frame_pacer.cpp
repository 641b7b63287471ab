#include "engine/sched/frame_pacer.h"

#include <algorithm>
#include <cmath>

#include "engine/sched/time.h"

namespace engine {

int FramePacer::framesFor(double seconds) {
  // A clock that stood still or went back owes nothing.
  if (!(seconds > 0.0)) return 0;
  owed_ += seconds;
  const int frames = static_cast<int>(std::floor((owed_ + Time::kEpsilon) / kGameFrame));
  if (frames > kMostPerDrawnFrame) {
    owed_ = 0.0;
    return kMostPerDrawnFrame;
  }
  owed_ = std::max(0.0, owed_ - frames * static_cast<double>(kGameFrame));
  return frames;
}

}  // namespace engine
