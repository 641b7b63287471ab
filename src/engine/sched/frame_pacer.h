#pragma once
// Drawn frames of any length made into game frames of one length. A race then comes out the
// same whatever the screen's frame rate, or a slow machine's stutter: every physics step,
// hazard, delayed call and wait falls on the same game times, and an input counts from the
// game frame it arrives before. A hitch longer than a few game frames drops its backlog rather
// than racing to catch up after a dragged window or a breakpoint.
namespace engine {

class FramePacer {
 public:
  static constexpr float kGameFrame = 1.0f / 60.0f;
  static constexpr int kMostPerDrawnFrame = 6;  // 0.1 s of game; a longer hitch is dropped

  // The game frames due after a drawn frame of `seconds` of real time.
  int framesFor(double seconds);

  // Runs `gameFrame(kGameFrame)` as often as a drawn frame of `seconds` calls for.
  template <class Fn>
  int run(double seconds, Fn&& gameFrame) {
    const int frames = framesFor(seconds);
    for (int i = 0; i < frames; ++i) gameFrame(kGameFrame);
    return frames;
  }

 private:
  double owed_ = 0.0;  // real time not yet run as game frames
};

}  // namespace engine
