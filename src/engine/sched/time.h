#pragma once
// Frame time and game time. Game time is the sum of scaled frame times, kept in double so long
// sessions do not drift; waits and delays compare against it.
#include <cstdint>

namespace engine {

struct Time {
  float frameTime = 0.0f;          // last frame's duration x timeScale
  float unscaledFrameTime = 0.0f;  // last frame's real duration
  double gameTime = 0.0;           // sum of scaled frame times
  double realTime = 0.0;           // sum of real frame durations
  float timeScale = 1.0f;
  float physicsStep = 0.02f;  // seconds of scaled time per physics step
  int maxPhysicsStepsPerFrame = 8;
  int targetFrameRate = -1;  // -1: no cap; the front end applies it
  bool vsync = true;         // the front end applies it
  std::uint64_t frameCount = 0;

  // Slack for comparing accumulated frame times with a wait's end: at 60 fps thirty frames of
  // 1/60 s add up to a hair under 0.5 s in floating point, and a 0.5 s wait must still end there.
  static constexpr double kEpsilon = 1e-6;
};

}  // namespace engine
