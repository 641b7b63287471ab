// What the speakers get, recorded: the game played in the window with SDL's disk audio driver,
// which writes the mixed output to a file, everything on (sound, music, the hum), through the
// countdown's GO and a hammer's slams. No sample of the mix may sit at full scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/ui/ui_input.h"
#include "state/game_state.h"
#include "support/offscreen_window.h"

namespace {

class MixedSound : public testing_support::OffscreenWindow {
 protected:
  void SetUp() override {
    OffscreenWindow::SetUp();
    recording = dir / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    game::GameState::resetGameState();
  }
  void TearDown() override {
    OffscreenWindow::TearDown();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
  }
  std::filesystem::path recording;
};

TEST_F(MixedSound, TheMixedSoundOfARaceNeverClips) {
  // Level 2's hammer slams next to the car, after the GO, with the music and the hum under them.
  ASSERT_NO_FATAL_FAILURE(open({}, 2, [](app::Options& o) { o.level = 2; }));
  if (IsSkipped()) return;
  if (frontEnd->audio().driver() != "disk") GTEST_SKIP() << "SDL's disk audio driver is not here";
  // The disk driver writes in real time: 14 s of the race, the control held again every second
  // (a knock-over leaves the car standing).
  double nextPress = 3.0;
  while (frontEnd->runSeconds() < 14.0) {
    if (frontEnd->runSeconds() >= nextPress) {
      engine::releaseByPath(scene(), "UI/HUD/Hold");
      engine::pressByPath(scene(), "UI/HUD/Hold");
      nextPress += 1.0;
    }
    ASSERT_TRUE(frontEnd->step());
  }
  frontEnd.reset();  // closes the sound device: the recording is complete

  std::ifstream in(recording, std::ios::binary);
  std::vector<std::int16_t> samples;  // the device's 16-bit samples, interleaved
  for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
  ASSERT_GT(samples.size(), 44100u * 2 * 8) << "less than 8 s were recorded";
  int clipped = 0, peak = 0;
  for (std::int16_t s : samples) {
    clipped += s >= 32767 || s <= -32767 ? 1 : 0;
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  EXPECT_EQ(clipped, 0) << "samples at full scale, of " << samples.size();
  EXPECT_GT(peak, 16000) << "the race was hardly heard";
}

}  // namespace
