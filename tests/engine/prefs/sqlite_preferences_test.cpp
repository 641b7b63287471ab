// Saved progress across restarts: what a save commits, what a crash loses, where a fresh
// install starts, and what happens when the file goes away while the game runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "progress_file_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::SqlitePreferences;

// The base fixture supplies file, folder and log. A log that is still empty at the end of a test
// means no open or save gave a warning.
class SqlitePreferencesTest : public engine::testing::ProgressFileTest {};

TEST_F(SqlitePreferencesTest, SavedValuesReachTheNextProcessAndUnsavedOnesDoNot) {
  // The first run needs a process of its own, because an object in this process could only be
  // closed normally, not lost in a crash.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The first run of the game: seeds, saves, changes more and is killed before saving.
    Log childLog;
    auto prefs = SqlitePreferences::open(file, childLog);
    prefs->setInt("FirstTime", 1);
    prefs->setInt("Coins", 5000);
    // Two writes to one key before a save: the later one, 5100, is what gets stored.
    prefs->setInt("Coins", 5100);
    // INT_MIN and INT_MAX show that storage keeps the full range of int without clipping or
    // wrapping.
    prefs->setInt("LowestCoins", INT_MIN);
    prefs->setInt("LevelsCompleted", INT_MAX);
    prefs->save();
    // One saved key is overwritten and one new key added, both after the save. The next run must
    // see 5100 again and no Car12_Bought.
    prefs->setInt("Coins", 4000);
    prefs->setInt("Car12_Bought", 1);
    // The exit status carries the child's verdict, since a failed check in the child would not
    // reach the parent's results. Leaving here also keeps the child from running on through the
    // rest of the test.
    _exit(childLog.lines().empty() ? 0 : 1);  // no destructors: as if the process died here
  }
  int status = 0;
  // The file is opened again only after the child has ended, so the two processes do not use it at
  // once.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the first run logged a warning";

  auto prefs = SqlitePreferences::open(file, log);
  EXPECT_EQ(prefs->getInt("FirstTime", 0), 1);
  EXPECT_EQ(prefs->getInt("Coins", 0), 5100);
  EXPECT_EQ(prefs->getInt("LowestCoins", 0), INT_MIN);
  EXPECT_EQ(prefs->getInt("LevelsCompleted", 0), INT_MAX);
  EXPECT_EQ(prefs->getInt("Car12_Bought", 0), 0);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqlitePreferencesTest, ClosingWithoutSaveDropsOnlyTheWritesSinceTheLastSave) {
  {
    auto prefs = SqlitePreferences::open(file, log);
    prefs->setInt("Coins", 900);
    prefs->save();
    prefs->setInt("LevelsCompletedMulti", 3);
    prefs->save();
    // Lost when the scope ends: Coins falls back to 900 from the first save, not to the default.
    prefs->setInt("Coins", 1800);
    prefs->setInt("CurrentSelectedCar", 2);
  }
  auto reopened = SqlitePreferences::open(file, log);
  EXPECT_EQ(reopened->getInt("Coins", 0), 900);
  EXPECT_EQ(reopened->getInt("LevelsCompletedMulti", 0), 3);
  // The fallback -1 is returned only because the key was never committed; a stored 2 would show
  // here.
  EXPECT_EQ(reopened->getInt("CurrentSelectedCar", -1), -1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqlitePreferencesTest, KeysWithQuotesAndSqlAreStoredVerbatim) {
  // A lone quote, a text that would end a string literal and start a new statement if pasted into
  // SQL, a key in double quotes, and the empty key. The values 1 to 4 differ, so keys that got
  // mixed up would show.
  const std::string keys[] = {"It's", "x'); DROP TABLE progress; --", "\"Coins\"", ""};
  {
    auto prefs = SqlitePreferences::open(file, log);
    for (int i = 0; i < 4; ++i) prefs->setInt(keys[i], i + 1);
    prefs->save();
  }
  auto prefs = SqlitePreferences::open(file, log);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(prefs->getInt(keys[i], 0), i + 1) << keys[i];
  EXPECT_TRUE(log.lines().empty());
}

struct FreshInstall {
  const char* name;
  fs::path relativeFile;
  bool emptyFileExists;  // a crash right after the file was first created leaves it empty
};

class SqlitePreferencesFreshInstall : public SqlitePreferencesTest,
                                      public ::testing::WithParamInterface<FreshInstall> {};

TEST_P(SqlitePreferencesFreshInstall, StartsEmptyWithoutWarningAndKeepsWhatIsSaved) {
  const fs::path place = folder / GetParam().relativeFile;
  if (GetParam().emptyFileExists) std::ofstream(place).close();
  {
    auto prefs = SqlitePreferences::open(place, log);
    // Opening alone creates the file, and the folders above it if they are missing, before
    // anything is saved.
    EXPECT_TRUE(fs::is_regular_file(place));
    EXPECT_EQ(prefs->getInt("FirstTime", 0), 0);
    prefs->setInt("FirstTime", 1);
    prefs->save();
  }
  EXPECT_EQ(SqlitePreferences::open(place, log)->getInt("FirstTime", 0), 1);
  // The message is evaluated only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

INSTANTIATE_TEST_SUITE_P(, SqlitePreferencesFreshInstall,
                         ::testing::Values(FreshInstall{"MissingFile", "progress.db", false},
                                           FreshInstall{"MissingFolders", "data/crashway/progress.db", false},
                                           FreshInstall{"EmptyFile", "progress.db", true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(SqlitePreferencesTest, FolderThatCannotBeMadeRunsFromMemoryWithOneWarning) {
  std::ofstream(folder / "blocker").close();  // a file where the folder should go
  const fs::path place = folder / "blocker" / "progress.db";
  auto prefs = SqlitePreferences::open(place, log);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
  EXPECT_NE(log.lines()[0].text.find(place.string()), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find("in memory"), std::string::npos) << log.lines()[0].text;

  // Without a file, values still live as long as the object does, and save() adds no second
  // warning.
  prefs->setInt("Coins", 100);
  prefs->save();
  EXPECT_EQ(prefs->getInt("Coins", 0), 100);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SqlitePreferencesTest, SaveAfterTheFileWasDeletedWarnsKeepsValuesAndTheNextSaveRewritesAll) {
  auto prefs = SqlitePreferences::open(file, log);
  prefs->setInt("FirstTime", 1);
  prefs->setInt("Coins", 1000);
  prefs->save();
  // On POSIX only the name goes away; a handle still open on the file keeps working, so writes can
  // succeed without reaching any file at this path.
  ASSERT_TRUE(fs::remove(file));

  prefs->setInt("Coins", 1100);
  prefs->save();
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
  EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find("deleted"), std::string::npos) << log.lines()[0].text;
  EXPECT_EQ(prefs->getInt("Coins", 0), 1100);

  // Nothing was set since the failed save, yet this one must write every value, including
  // FirstTime, which was last set before the file was deleted.
  prefs->save();
  EXPECT_EQ(log.lines().size(), 1u);
  // Closed first, so that the values below come from the file and not from this object.
  prefs.reset();
  auto reopened = SqlitePreferences::open(file, log);
  EXPECT_EQ(reopened->getInt("FirstTime", 0), 1);
  EXPECT_EQ(reopened->getInt("Coins", 0), 1100);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
