// What headless audio writes down of the one-shots it hears: the latest, in order, however
// long a run plays (a bot soak of thousands of races).
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"

namespace {

TEST(HeadlessAudioRecord, KeepsTheLatestOneShotsInOrderAndNoMore) {
  engine::HeadlessAudio audio;
  constexpr int kHeard = 100000;  // about twenty thousand races' worth
  for (int i = 0; i < kHeard; ++i) audio.play("clip" + std::to_string(i), static_cast<float>(i % 10 + 1) / 10.0f);
  const auto& played = audio.played();
  ASSERT_GE(played.size(), 2000u);
  EXPECT_LE(played.size(), 4000u);
  ASSERT_EQ(audio.volumes().size(), played.size());
  for (std::size_t back = 1; back <= 2000; ++back) {
    const int heard = kHeard - static_cast<int>(back);
    ASSERT_EQ(played[played.size() - back], "clip" + std::to_string(heard));
    ASSERT_FLOAT_EQ(audio.volumes()[played.size() - back], static_cast<float>(heard % 10 + 1) / 10.0f);
  }
}

}  // namespace
