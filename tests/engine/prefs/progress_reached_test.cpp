// Progress under what a careless machine or a hostile user does around the file: another
// program holding it longer than the game waits, links that lead two copies of the game to one
// file, a lock file left by someone else, a kill that leaves the last commits in the
// write-ahead log, a folder the player cannot write.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "child_process.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "forged_files.h"
#include "lock_holder.h"
#include "progress_file_fixture.h"
#include "state/saved_progress.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::Log;
using engine::SqlitePreferences;
using engine::testing::forgeDatabase;
using engine::testing::LockHolder;
using engine::testing::runInChild;
using engine::testing::setAside;

class ProgressReachedTest : public engine::testing::ProgressFileTest {
 protected:
  void storeProgress(const std::string& rows) {
    forgeDatabase(file, "CREATE TABLE progress (key TEXT PRIMARY KEY, value INTEGER); PRAGMA user_version = 1;"
                        "INSERT INTO progress VALUES " + rows + ";");
  }
  int stored(const char* key) {
    Log quiet;
    return SqlitePreferences::open(file, quiet)->getInt(key, -1);
  }
  bool logged(std::string_view text) const {
    for (const auto& line : log.lines())
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }
  int warnings() const {
    int n = 0;
    for (const auto& line : log.lines()) n += line.level == engine::LogLevel::Warning;
    return n;
  }
};

// Another program holds the file past the start-up wait, the level start seeds a first run in
// memory, and the file opens at a later save.
TEST_F(ProgressReachedTest, StoredProgressWinsOverTheFirstRunSeededWhileTheFileWasLocked) {
  storeProgress("('FirstTime', 1), ('Coins', 123400), ('CurrentSelectedCar', 2), ('LevelsCompleted', 17)");
  std::unique_ptr<SqlitePreferences> prefs;
  {
    LockHolder holder(file, 600ms);
    ASSERT_TRUE(holder.locked());
    prefs = SqlitePreferences::open(file, log, {.atStart = 200ms, .atSave = 50ms});
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(logged("progress is kept in memory until the file can be reached")) << log.lines().back().text;
    game::progress::seedFirstRun(*prefs, log);
    EXPECT_EQ(prefs->getInt("Coins", 0), 5000);
  }
  prefs->setInt("Car3_Bought", 1);  // something the file never held
  prefs->save();
  EXPECT_TRUE(logged("its stored progress is played from here on")) << log.lines().back().text;
  EXPECT_EQ(prefs->getInt("Coins", 0), 123400);
  EXPECT_EQ(prefs->getInt("CurrentSelectedCar", -1), 2);
  EXPECT_EQ(prefs->getInt("LevelsCompleted", 0), 17);
  prefs->setInt("Coins", 123500);
  prefs->save();
  prefs.reset();
  EXPECT_EQ(stored("Coins"), 123500);
  EXPECT_EQ(stored("CurrentSelectedCar"), 2);
  EXPECT_EQ(stored("LevelsCompleted"), 17);
  EXPECT_EQ(stored("FirstTime"), 1);
  EXPECT_EQ(stored("Car3_Bought"), 1);
}

// The file stays locked for longer than the start-up wait; every save in that time gives up at
// the save's own limit, the one that opens it again included.
TEST_F(ProgressReachedTest, ASaveNeverHoldsTheFrameLongerThanItsLimitWhileTheFileIsLocked) {
  storeProgress("('Coins', 100)");
  auto prefs = SqlitePreferences::open(file, log);
  {
    LockHolder holder(file, 2500ms);
    ASSERT_TRUE(holder.locked());
    for (int coins : {200, 300, 400}) {
      prefs->setInt("Coins", coins);
      const auto before = std::chrono::steady_clock::now();
      prefs->save();
      EXPECT_LT(std::chrono::steady_clock::now() - before, 700ms) << "the save of " << coins << " coins";
    }
  }
  prefs->save();
  prefs.reset();
  EXPECT_EQ(stored("Coins"), 400);
}

// Another running copy of the game reaches the same file through a link.
struct Link {
  const char* name;
  void (*make)(const fs::path& file, const fs::path& link);
};

class LinkedFileTest : public ProgressReachedTest, public ::testing::WithParamInterface<Link> {};

TEST_P(LinkedFileTest, ASecondCopyThroughALinkIsASecondCopy) {
  storeProgress("('Coins', 500)");
  const fs::path link = folder / "other" / "progress.db";
  fs::create_directories(link.parent_path());
  GetParam().make(file, link);
  auto first = SqlitePreferences::open(file, log);
  ASSERT_TRUE(first->savesToFile());
  const int second = runInChild([&] {
    Log secondLog;
    auto prefs = SqlitePreferences::open(link, secondLog);
    if (prefs->getInt("Coins", 0) != 500) return 1;
    if (prefs->savesToFile()) return 2;
    if (secondLog.lines().size() != 1 ||
        secondLog.lines()[0].text.find("in use by another running copy of the game") == std::string::npos)
      return 3;
    prefs->setInt("Coins", 9999);
    prefs->save();
    return 0;
  });
  EXPECT_EQ(second, 0);
  first->setInt("Coins", 600);
  first->save();
  first.reset();
  EXPECT_EQ(stored("Coins"), 600);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

INSTANTIATE_TEST_SUITE_P(, LinkedFileTest,
                         ::testing::Values(Link{"SymbolicLink", [](const fs::path& f, const fs::path& l) { fs::create_symlink(f, l); }},
                                           Link{"HardLink", [](const fs::path& f, const fs::path& l) { fs::create_hard_link(f, l); }}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// What a run under another user, or a hostile one, may leave at progress.db.lock beside the
// file: the game saves as ever and makes nothing anywhere.
struct StrayLock {
  const char* name;
  void (*make)(const fs::path& lock, const fs::path& elsewhere);
};

class StrayLockTest : public ProgressReachedTest, public ::testing::WithParamInterface<StrayLock> {};

TEST_P(StrayLockTest, DoesNotStopTheGameSaving) {
  const fs::path lock = file.string() + ".lock";
  const fs::path elsewhere = folder / "missing" / "target";
  GetParam().make(lock, elsewhere);
  ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);  // the player's folder, whoever runs the test
  // As root the player is someone without root's rights, for whom a root-owned lock file is
  // closed.
  const int result = runInChild([&] {
    if (geteuid() == 0 && setuid(65534) != 0) return 10;
    Log childLog;
    auto prefs = SqlitePreferences::open(file, childLog);
    if (!prefs->savesToFile()) return 1;
    prefs->setInt("Coins", 321);
    prefs->save();
    prefs.reset();
    for (const auto& line : childLog.lines())
      if (line.level == engine::LogLevel::Warning) return 2;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(stored("Coins"), 321);
  EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere))) << "a file was made where the lock file's link leads";
}

INSTANTIATE_TEST_SUITE_P(
    , StrayLockTest,
    ::testing::Values(StrayLock{"OwnedByRootAndClosed",
                                [](const fs::path& l, const fs::path&) {
                                  std::ofstream(l).close();
                                  ASSERT_EQ(chmod(l.c_str(), 0600), 0);
                                }},
                      StrayLock{"AFolder", [](const fs::path& l, const fs::path&) { fs::create_directory(l); }},
                      StrayLock{"ALinkLoop",
                                [](const fs::path& l, const fs::path&) {
                                  fs::create_symlink(l.string() + "2", l);
                                  fs::create_symlink(l, l.string() + "2");
                                }},
                      StrayLock{"ALinkToAMissingPath",
                                [](const fs::path& l, const fs::path& elsewhere) { fs::create_symlink(elsewhere, l); }}),
    [](const auto& instance) { return std::string(instance.param.name); });

// A kill leaves the last commits, a row the game cannot use among them, in the write-ahead log.
TEST_F(ProgressReachedTest, TheCopyKeptBeforeDroppingRowsHoldsTheCommitsOfTheWriteAheadLog) {
  const int writer = runInChild([&] {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return 1;
    const char* sql =
        "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
        "CREATE TABLE progress (key TEXT PRIMARY KEY, value INTEGER); PRAGMA user_version = 1;"
        "INSERT INTO progress VALUES ('Coins', 100);"
        "INSERT INTO progress VALUES ('LevelsCompleted', 'seven');"
        "UPDATE progress SET value = 700 WHERE key = 'Coins';";
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 2;  // exits unclosed
  });
  ASSERT_EQ(writer, 0);
  ASSERT_TRUE(fs::exists(file.string() + "-wal"));

  auto prefs = SqlitePreferences::open(file, log);
  EXPECT_EQ(prefs->getInt("Coins", 0), 700);
  ASSERT_EQ(warnings(), 1);
  const auto kept = setAside(file);
  ASSERT_EQ(kept.size(), 1u) << log.lines().front().text;
  const fs::path alone = folder / "kept-alone.db";  // the copy by itself, no log beside it
  fs::copy_file(kept[0], alone);
  EXPECT_EQ(engine::testing::storedRows(alone),
            (std::vector<std::string>{"'Coins'=700 (integer)", "'LevelsCompleted'='seven' (text)"}));
}

// No file yet, in a folder the player may not write.
TEST_F(ProgressReachedTest, AFolderThatCannotBeWrittenIsSaidSo) {
  const fs::path closed = folder / "closed";
  fs::create_directory(closed);
  ASSERT_EQ(chmod(closed.c_str(), 0555), 0);
  file = closed / "progress.db";
  const int result = runInChild([&] {
    if (geteuid() == 0 && setuid(65534) != 0) return 10;
    Log childLog;
    auto prefs = SqlitePreferences::open(file, childLog);
    if (childLog.lines().size() != 1) return 1;
    const std::string& text = childLog.lines()[0].text;
    if (text.find("its folder " + closed.string() + " cannot be written") == std::string::npos) return 2;
    if (text.find("No such file or directory") != std::string::npos) return 3;
    return 0;
  });
  EXPECT_EQ(result, 0);
  ASSERT_EQ(chmod(closed.c_str(), 0755), 0);
}

}  // namespace
