// Progress that must survive what players and machines do to it: a damaged row, a file the
// player may only read, another program's lock, a failed save, something that is not a file at
// the path, and a second copy of the game on the same file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "child_process.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "forged_files.h"
#include "lock_holder.h"
#include "progress_file_fixture.h"
#include "state/saved_progress.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::SqlitePreferences;
using engine::testing::forgeDatabase;
using engine::testing::readBytes;
using engine::testing::runInChild;
using engine::testing::setAside;

class ProgressKeptTest : public engine::testing::ProgressFileTest {
 protected:
  void saveCoins(int coins) {
    Log quiet;
    auto prefs = SqlitePreferences::open(file, quiet);
    prefs->setInt("Coins", coins);
    prefs->save();
  }
  // The default -1 tells a missing Coins row apart from a stored 0.
  int storedCoins() {
    Log quiet;
    return SqlitePreferences::open(file, quiet)->getInt("Coins", -1);
  }
  int warnings() const {
    int n = 0;
    for (const auto& line : log.lines()) n += line.level == engine::LogLevel::Warning;
    return n;
  }
  bool logged(std::string_view text) const {
    for (const auto& line : log.lines())
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ProgressKeptTest, AnUnreadableFirstTimeRowSeedsOnlyWhatIsAbsent) {
  forgeDatabase(file,
                "CREATE TABLE progress (key TEXT PRIMARY KEY, value INTEGER); PRAGMA user_version = 1;"
                "INSERT INTO progress VALUES ('FirstTime', 'one'), ('Coins', 12345), ('CurrentSelectedCar', 2);");
  {
    auto prefs = SqlitePreferences::open(file, log);
    game::progress::seedFirstRun(*prefs, log);
    EXPECT_EQ(prefs->getInt("Coins", 0), 12345);
    EXPECT_EQ(prefs->getInt("CurrentSelectedCar", -1), 2);
    EXPECT_EQ(prefs->getInt("FirstTime", 0), 1);
  }
  Log later;
  auto reopened = SqlitePreferences::open(file, later);
  EXPECT_EQ(reopened->getInt("Coins", 0), 12345);
  EXPECT_EQ(reopened->getInt("CurrentSelectedCar", -1), 2);
  EXPECT_EQ(reopened->getInt("FirstTime", 0), 1);
  EXPECT_TRUE(later.lines().empty());
}

// A player without write rights: as root the check runs in a child that has dropped them.
TEST_F(ProgressKeptTest, AReadOnlyFileIsPlayedFromWithOneWarningAndNeverMoved) {
  saveCoins(777);
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  const std::string before = readBytes(file);
  // Dropping root cannot be undone within the process, hence the child. It reports by return code:
  // 10 rights not dropped, 1 wrong coins, 2 not exactly one warning, 3 wrong text, 4 more lines
  // later, 0 all as expected.
  const int result = runInChild([&] {
    // Root may write to a file whatever its mode bits say, so without this step mode 0444 would
    // not stop the store from saving.
    if (geteuid() == 0 && setuid(65534) != 0) return 10;
    Log childLog;
    auto prefs = SqlitePreferences::open(file, childLog);
    if (prefs->getInt("Coins", 0) != 777) return 1;
    if (childLog.lines().size() != 1 || childLog.lines()[0].level != engine::LogLevel::Warning) return 2;
    const std::string& text = childLog.lines()[0].text;
    if (text.find(file.string()) == std::string::npos || text.find("nothing will be saved") == std::string::npos)
      return 3;
    prefs->setInt("Coins", 1);
    prefs->save();
    // Closed by hand so that anything logged on closing is counted by the next line.
    prefs.reset();
    return childLog.lines().size() == 1 ? 0 : 4;  // saving and closing add nothing
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_TRUE(setAside(file).empty());
  EXPECT_TRUE(readBytes(file) == before) << "the read-only file was changed";
  EXPECT_EQ(storedCoins(), 777);
}

using engine::testing::LockHolder;

TEST_F(ProgressKeptTest, ALockHeldAtStartIsWaitedFor) {
  forgeDatabase(file,
                "CREATE TABLE progress (key TEXT PRIMARY KEY, value INTEGER); PRAGMA user_version = 1;"
                "INSERT INTO progress VALUES ('Coins', 4321);");
  // Opening has to outwait these 1.5 seconds. A store that gave up sooner would log a warning or
  // miss the 4321.
  LockHolder holder(file, std::chrono::milliseconds(1500));
  ASSERT_TRUE(holder.locked());
  auto prefs = SqlitePreferences::open(file, log);
  EXPECT_EQ(prefs->getInt("Coins", 0), 4321);
  prefs->setInt("Coins", 4421);
  prefs->save();
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  prefs.reset();
  EXPECT_EQ(storedCoins(), 4421);
}

TEST_F(ProgressKeptTest, ASaveBlockedByALockIsRetriedByTheNextSave) {
  saveCoins(100);
  auto prefs = SqlitePreferences::open(file, log);
  {
    // The hold must outlast the time a save is willing to wait, or the save would succeed and log
    // no warning. The end of this block joins the thread, so the lock is gone before the checks
    // below.
    LockHolder holder(file, std::chrono::milliseconds(600));
    ASSERT_TRUE(holder.locked());
    prefs->setInt("Coins", 200);
    prefs->save();
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(logged("next save tries again"));
  }
  // Still the old value: the blocked save wrote nothing to the file.
  EXPECT_EQ(storedCoins(), 100);
  // A different key is changed on purpose. The next save must also carry the Coins value 200 left
  // over from the failed one, without being told again.
  prefs->setInt("LevelsCompleted", 3);
  prefs->save();
  EXPECT_EQ(warnings(), 1);
  Log later;
  auto reopened = SqlitePreferences::open(file, later);
  EXPECT_EQ(reopened->getInt("Coins", 0), 200);
  EXPECT_EQ(reopened->getInt("LevelsCompleted", 0), 3);
}

// The progress folder is replaced by a file while the game runs, so saves fail; what happens to
// the coins depends on whether the folder comes back before the next save or the exit.
struct FailedSave {
  const char* name;
  bool folderBack;  // the blocking file is gone again before the end
  bool saveAgain;   // the game saves once more before it exits
  // Compared only when folderBack is true, since otherwise the path stays blocked and cannot be
  // read back. The 0 of the last case is therefore not checked.
  int coinsAfter;   // what the next run finds
  // Searched for in the whole log after the store is closed, so it may come from a save or from
  // the exit.
  const char* logText;
};

class FailedSaveTest : public ProgressKeptTest, public ::testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaveTest, KeepsTheChangesAndTriesAgain) {
  const fs::path data = folder / "data";
  // Moves the progress file one folder down, so that its folder can be swapped without touching
  // the test's own. The helpers follow, as they read `file` at each call.
  file = data / "progress.db";
  saveCoins(100);
  {
    auto prefs = SqlitePreferences::open(file, log);
    // With the folder renamed and an empty file in its place, data/progress.db no longer leads
    // anywhere, although the store had opened it successfully.
    fs::rename(data, folder / "data.old");
    std::ofstream(data).close();
    prefs->setInt("Coins", 200);
    prefs->save();
    prefs->setInt("Coins", 300);
    prefs->save();
    EXPECT_EQ(warnings(), 1);  // one warning for the run of failed saves
    EXPECT_EQ(prefs->getInt("Coins", 0), 300);
    // Removes just the blocking file. The old folder stays at data.old, so a successful write has
    // to make the folder and the file anew.
    if (GetParam().folderBack) fs::remove(data);
    if (GetParam().saveAgain) prefs->save();
  }
  // The store was closed at the end of the block above, so lines written at exit are already in
  // the log.
  EXPECT_TRUE(logged(GetParam().logText)) << log.lines().back().text;
  if (GetParam().folderBack) {
    EXPECT_EQ(storedCoins(), GetParam().coinsAfter);
  }
}

// Both recovering cases expect 300, the last value set, not the 200 of the first failed save. In
// the last case Coins was changed twice, to 200 and then 300, but counts as one lost entry.
INSTANTIATE_TEST_SUITE_P(, FailedSaveTest,
                         ::testing::Values(FailedSave{"NextSaveWrites", true, true, 300, "next save tries again"},
                                           FailedSave{"ExitWrites", true, false, 300, "saved to"},
                                           FailedSave{"ExitSaysWhatIsLost", false, false, 0,
                                                      "at exit; 1 changed entry is lost"}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Something other than a regular file where the progress file should be.
struct NotAFile {
  const char* name;
  void (*make)(const fs::path& place);  // null: the place exists already
  const char* place;                    // relative to the test folder, or absolute
  // Run before opening and again after closing, so it must describe the object itself and not
  // follow a link that replaced it.
  bool (*unchanged)(const fs::path& place);
};

// symlink_status looks at the path itself, so a link to a folder does not pass for a folder.
bool isFolder(const fs::path& p) { return fs::is_directory(fs::symlink_status(p)); }
bool isFifo(const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); }
// Checks both ends: the path must still be a link, and what it leads to must still be a character
// device.
bool isLinkToDevice(const fs::path& p) {
  return fs::is_symlink(fs::symlink_status(p)) && fs::is_character_file(fs::status(p));
}
bool isDevice(const fs::path& p) { return fs::is_character_file(fs::symlink_status(p)); }

class NotAFileTest : public ProgressKeptTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotAFileTest, IsAnErrorNamingThePathAndIsLeftUntouched) {
  const fs::path place = folder / GetParam().place;  // an absolute place replaces the folder
  if (GetParam().make) GetParam().make(place);
  // A failed ASSERT inside `make` leaves only that function, so this check is what stops the test
  // when the object could not be created.
  ASSERT_TRUE(GetParam().unchanged(place));

  auto prefs = SqlitePreferences::open(place, log);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
  EXPECT_NE(log.lines()[0].text.find(place.string()), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find("left as it is"), std::string::npos) << log.lines()[0].text;
  prefs->setInt("Coins", 5);
  prefs->save();
  EXPECT_EQ(prefs->getInt("Coins", 0), 5);
  prefs.reset();

  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(GetParam().unchanged(place));
  EXPECT_TRUE(setAside(place).empty());
  // Closing has already happened, so this covers the whole life of the store: no lock file and no
  // SQLite write-ahead log may appear beside the object.
  EXPECT_FALSE(fs::exists(fs::symlink_status(place.string() + ".lock")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(place.string() + "-wal")));
}

INSTANTIATE_TEST_SUITE_P(
    , NotAFileTest,
    ::testing::Values(NotAFile{"Folder", [](const fs::path& p) { fs::create_directory(p); }, "progress.db", isFolder},
                      NotAFile{"Fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
                               "progress.db", isFifo},
                      NotAFile{"LinkToADevice",
                               [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "progress.db",
                               isLinkToDevice},
                      NotAFile{"DevNull", nullptr, "/dev/null", isDevice}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(ProgressKeptTest, ASecondCopyOfTheGameSaysSoAndSavesNothing) {
  engine::testing::Signal firstReady, secondDone;
  // The two copies must be separate processes. The child ends with _exit so that it does not
  // return into the test runner and carry on with the parent's tests.
  const pid_t first = fork();
  ASSERT_NE(first, -1);
  if (first == 0) {
    // The copy that started first: plays on and saves as usual.
    Log firstLog;
    auto prefs = SqlitePreferences::open(file, firstLog);
    prefs->setInt("Coins", 500);
    prefs->save();
    firstReady.raise();
    secondDone.wait();
    prefs->setInt("Coins", 600);
    prefs->save();
    // The exit code carries the child's verdict, as its log is out of the parent's reach: 1 if the
    // second copy's visit made the first one log anything.
    _exit(firstLog.lines().empty() ? 0 : 1);
  }
  ASSERT_TRUE(firstReady.wait());
  {
    auto second = SqlitePreferences::open(file, log);
    EXPECT_EQ(second->getInt("Coins", 0), 500);
    EXPECT_FALSE(second->savesToFile());
    second->setInt("Coins", 9999);
    second->save();
  }
  // Raised only after the second store is closed, so the first copy's save of 600 comes after
  // everything the second one did.
  secondDone.raise();
  int status = 0;
  // Waiting for the child to end frees the file for the last part. Opening earlier could still
  // find it in use.
  ASSERT_EQ(waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("in use by another running copy of the game"), std::string::npos)
      << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos);

  // Once the first copy has ended, the file is this copy's to save to.
  Log after;
  auto prefs = SqlitePreferences::open(file, after);
  // 600 is the first copy's last save; 9999 would mean that the second copy had written after all.
  EXPECT_EQ(prefs->getInt("Coins", 0), 600);
  EXPECT_TRUE(prefs->savesToFile());
  EXPECT_TRUE(after.lines().empty());
}

}  // namespace
