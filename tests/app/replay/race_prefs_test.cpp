// The saved progress around a recorded race: the recording keeps each entry the race read
// before writing it, with what it found, and the playback starts from exactly those.
#include <gtest/gtest.h>

#include <memory>

#include "app/replay/race_prefs.h"

namespace {

using app::replay::PlaybackPreferences;
using app::replay::PrefEntry;
using app::replay::WatchedPreferences;

TEST(RacePreferences, ARaceKeepsWhatItReadBeforeWritingAndNothingElse) {
  auto stored = std::make_unique<engine::MemoryPreferences>();
  stored->setInt("Coins", 700);
  stored->setInt("LevelsCompleted", 4);
  stored->setInt("Untouched", 1);
  WatchedPreferences watched(std::move(stored));
  watched.getInt("Coins", 0);
  watched.startNoting();  // a new race: what came before is not its concern

  EXPECT_EQ(watched.getInt("Coins", 0), 700);
  watched.setInt("Coins", 800);
  EXPECT_EQ(watched.getInt("Coins", 0), 800);
  watched.setInt("LevelsCompleted", 5);  // written first: its old value plays no part
  EXPECT_FALSE(watched.contains("Car3_Bought"));
  watched.setInt("Car3_Bought", 1);

  const auto& reads = watched.firstReads();
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].key, "Coins");
  EXPECT_EQ(reads[0].value, 700);
  EXPECT_EQ(reads[1].key, "Car3_Bought");
  EXPECT_FALSE(reads[1].value);

  PlaybackPreferences playback;
  playback.setInt("LeftFromTheRaceBefore", 3);
  playback.startWith(reads);
  EXPECT_EQ(playback.getInt("Coins", 0), 700);
  EXPECT_FALSE(playback.contains("Car3_Bought"));
  EXPECT_FALSE(playback.contains("LeftFromTheRaceBefore"));
}

}  // namespace
