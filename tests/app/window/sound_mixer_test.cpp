// The window's own mix: clips on voices over the music, each at its volume, summed within
// 16 bits; one-shots free their voice at their end, loops start over, a held track waits.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/window/loop_voice.h"
#include "app/window/sound_mixer.h"

namespace {

using Samples = std::vector<std::int16_t>;
constexpr int kFull = app::SoundMixer::kFullVolume;

Samples mixed(app::SoundMixer& m, std::size_t n) {
  Samples out(n, 12345);  // whatever was in the device's buffer
  m.mix(out);
  return out;
}

// A track that counts up from 1, one sample at a time, so that where it stands can be read.
app::SoundMixer::Music countingTrack() {
  return [next = std::int16_t{1}](std::span<std::int16_t> out) mutable {
    for (auto& s : out) s = next++;
  };
}

TEST(SoundMixer, ClipsAddUpAtTheirVolumeTimesTheMasterVolumeAndNothingPlayingIsSilence) {
  app::SoundMixer m(4, kFull / 2, kFull);
  EXPECT_EQ(mixed(m, 3), Samples(3, 0));
  const Samples a{1000, -1000, 400, 400}, b{100, 100, 100, 100};
  EXPECT_EQ(m.play(a, kFull), 0);
  EXPECT_EQ(m.play(b, kFull / 4), 1);
  // a at half, b at an eighth (12.5 truncated towards zero)
  EXPECT_EQ(mixed(m, 4), (Samples{512, -488, 212, 212}));
}

TEST(SoundMixer, TheSumIsHeldWithinSixteenBits) {
  app::SoundMixer m(3, kFull, kFull);
  const Samples loud{30000, -30000}, louder{20000, -20000};
  m.play(loud, kFull);
  m.play(louder, kFull);
  EXPECT_EQ(mixed(m, 2), (Samples{32767, -32768}));
}

TEST(SoundMixer, AOneShotEndsMidBlockAndFreesItsVoiceALoopStartsOver) {
  app::SoundMixer m(2, kFull, kFull);
  const Samples shot{1, 2, 3}, loop{10, 20};
  const int s = m.play(shot, kFull);
  const int l = m.play(loop, kFull, true);
  EXPECT_EQ(m.play(shot, kFull), -1) << "every voice is busy: the clip is dropped";
  EXPECT_EQ(mixed(m, 5), (Samples{11, 22, 13, 20, 10}));
  EXPECT_FALSE(m.playing(s));
  EXPECT_TRUE(m.playing(l));
  EXPECT_EQ(mixed(m, 3), (Samples{20, 10, 20}));
  EXPECT_EQ(m.play(shot, kFull), s) << "the freed voice is taken again";
  m.stop(l);
  EXPECT_EQ(mixed(m, 4), (Samples{1, 2, 3, 0}));
}

TEST(SoundMixer, APitchedLoopIsReadByItsVoice) {
  app::SoundMixer m(1, kFull, kFull);
  const Samples loop{0, 100, 200, 300};
  app::LoopVoice voice(loop, 1);
  voice.setPitch(2.0f);
  m.play(loop, kFull, true, &voice);
  EXPECT_EQ(mixed(m, 4), (Samples{0, 200, 0, 200}));
}

TEST(SoundMixer, TheMusicPlaysUnderTheClipsAtItsVolumeAndAHeldTrackWaitsWhereItWas) {
  app::SoundMixer m(2, kFull, kFull / 2);
  m.setMusic(countingTrack());
  const Samples clip{100, 100, 100};
  m.play(clip, kFull);
  EXPECT_EQ(mixed(m, 3), (Samples{100, 101, 101}));  // 1, 2, 3 at half: 0, 1, 1
  m.holdMusic(true);
  EXPECT_EQ(mixed(m, 2), (Samples{0, 0}));
  m.holdMusic(false);
  EXPECT_EQ(mixed(m, 2), (Samples{2, 2})) << "4 and 5, at half";
  m.setMusic({});
  EXPECT_EQ(mixed(m, 2), (Samples{0, 0}));
}

TEST(SoundMixer, StopAllSilencesEveryVoice) {
  app::SoundMixer m(3, kFull, kFull);
  const Samples loop{7};
  m.play(loop, kFull, true);
  m.play(loop, kFull, true);
  m.stopAll();
  EXPECT_EQ(mixed(m, 2), (Samples{0, 0}));
  m.stop(-1);
  m.stop(99);  // no such voice: nothing happens
}

}  // namespace
