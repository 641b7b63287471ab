// The store's promise: a value whose save has returned survives the game being killed at any
// moment. A writer process saves a rising coin count and reports each save that returned; it
// is killed at random moments, hundreds of times, and after each kill the file must open
// without a complaint and hold at least the last reported value.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::SqlitePreferences;

constexpr int kKills = 300;

// Saves from `first` upwards, a store closed and opened again every few saves so that kills
// also land inside opening and closing. Each returned save is reported through `report`.
[[noreturn]] void writeUntilKilled(const fs::path& file, std::int32_t first, int report) {
  Log log;
  for (std::int32_t coins = first;;) {
    auto prefs = SqlitePreferences::open(file, log);
    if (!log.lines().empty()) _exit(1);
    for (int i = 0; i < 20; ++i, ++coins) {
      prefs->setInt("Coins", coins);
      prefs->setInt("LevelsCompleted", coins % 101);
      prefs->save();
      if (!log.lines().empty()) _exit(2);
      if (write(report, &coins, sizeof coins) != sizeof coins) _exit(3);
    }
  }
}

TEST(KillDuringSave, EverySaveThatReturnedSurvivesAndTheFileOpensClean) {
  engine::testing::TempFolder folder;
  const fs::path file = folder / "progress.db";
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  std::int32_t committed = 0;  // the highest value whose save was reported as returned
  std::int32_t seen = 0;       // the value found after the last kill
  for (int kill = 0; kill < kKills; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t writer = fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
      close(pipeEnds[0]);
      writeUntilKilled(file, seen + 1, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    // Every other kill waits for the writer's first save, so that most land among saves
    // however slow the machine is; the rest may land while it is still opening the file.
    std::int32_t reported = 0;
    if (kill % 2 == 0 && read(pipeEnds[0], &reported, sizeof reported) == sizeof reported)
      committed = std::max(committed, reported);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with code " << WEXITSTATUS(status)
                                     << " after kill " << kill;
    while (read(pipeEnds[0], &reported, sizeof reported) == sizeof reported) committed = std::max(committed, reported);
    close(pipeEnds[0]);

    Log log;
    auto prefs = SqlitePreferences::open(file, log);
    ASSERT_TRUE(log.lines().empty()) << "after kill " << kill << ": " << log.lines().front().text;
    const std::int32_t coins = prefs->getInt("Coins", 0);
    ASSERT_GE(coins, committed) << "a saved value was lost at kill " << kill;
    ASSERT_GE(coins, seen) << "the coins went down at kill " << kill;
    if (coins > 0) {
      ASSERT_EQ(prefs->getInt("LevelsCompleted", -1), coins % 101) << "a save was torn at kill " << kill;
    }
    seen = coins;
  }
  EXPECT_GE(committed, kKills / 2) << "too few saves returned before the kills to test anything";
}

}  // namespace
