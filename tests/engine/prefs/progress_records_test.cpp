// Records in the progress file: runs of bytes kept whole under keys of their own (a level's
// best run), saved with the numbers, and rows of them that no game wrote left out with a
// warning while everything else stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "forged_files.h"
#include "progress_file_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::SqlitePreferences;

class ProgressRecords : public engine::testing::ProgressFileTest {};

// A number and a record are saved under one key, and another record is changed after the save, so
// that reopening shows what is kept and what is not.
TEST_F(ProgressRecords, ARecordReachesTheNextStartBesideANumberOfTheSameKey) {
  // The length is given because a string built from the literal alone would end at the zero, after
  // the 3 bytes of "run". Here 3 + 1 + 1 + 1 + 6 makes 12.
  const std::string bytes("run\0\xff\x01 bytes", 12);  // any byte, a zero among them
  {
    auto prefs = SqlitePreferences::open(file, log);
    prefs->setInt("GhostLevel3", 7);
    prefs->setRecord("GhostLevel3", bytes);
    prefs->setRecord("GhostLevel4", "unsaved");
    EXPECT_EQ(prefs->getRecord("GhostLevel4"), "unsaved") << "visible before the save";
    prefs->save();
    // The store closes at the brace below with no further save, so the next start must read
    // "unsaved", the value at the last save.
    prefs->setRecord("GhostLevel4", "changed, never saved");
  }
  Log later;
  auto prefs = SqlitePreferences::open(file, later);
  EXPECT_EQ(prefs->getRecord("GhostLevel3"), bytes);
  EXPECT_EQ(prefs->getInt("GhostLevel3", 0), 7) << "records and numbers keep their own keys";
  EXPECT_EQ(prefs->getRecord("GhostLevel4"), "unsaved");
  EXPECT_EQ(prefs->getRecord("GhostLevel5"), "") << "never written";
  EXPECT_FALSE(prefs->contains("GhostLevel4")) << "a record is not a number";
  EXPECT_TRUE(log.lines().empty() && later.lines().empty());
}

TEST_F(ProgressRecords, ARecordLongerThanAnyKeptIsRefusedWithAWarning) {
  auto prefs = SqlitePreferences::open(file, log);
  prefs->setRecord("GhostLevel1", "kept");
  // One byte over the limit: 16384 + 1 = 16385. The refused value must neither replace nor clear
  // "kept".
  prefs->setRecord("GhostLevel1", std::string(engine::Preferences::kLongestRecord + 1, 'x'));
  EXPECT_EQ(prefs->getRecord("GhostLevel1"), "kept");
  // The text spells out both figures, so a change of kLongestRecord must be followed here and in
  // the Oversized row of HostileRecordRow.
  EXPECT_TRUE(log.contains("The record \"GhostLevel1\" is not kept: it holds 16385 bytes, more than the 16384 a "
                           "record may"));
  // Exactly 16384 bytes are still accepted, and this value replaces "kept".
  prefs->setRecord("GhostLevel1", std::string(engine::Preferences::kLongestRecord, 'x'));
  prefs->save();
  // Closed before the file is opened again, so that the size below comes from the file.
  prefs.reset();
  EXPECT_EQ(SqlitePreferences::open(file, log)->getRecord("GhostLevel1").size(), engine::Preferences::kLongestRecord);
}

// The forged file has a progress table and no records table, which must read as no records, not as
// damage.
TEST_F(ProgressRecords, AFileOfAGameWithoutRecordsGetsThemAtItsFirstSave) {
  engine::testing::forgeDatabase(file,
                                 "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                                 "PRAGMA user_version = 1; INSERT INTO progress VALUES ('Coins', 1234);");
  {
    auto prefs = SqlitePreferences::open(file, log);
    EXPECT_EQ(prefs->getRecord("GhostLevel0"), "");
    prefs->setRecord("GhostLevel0", "best");
    prefs->save();
  }
  auto prefs = SqlitePreferences::open(file, log);
  EXPECT_EQ(prefs->getInt("Coins", 0), 1234);
  EXPECT_EQ(prefs->getRecord("GhostLevel0"), "best");
  // One log serves both openings, so this covers the file before and after its first record was
  // saved. front() is evaluated only if the check fails, so not on an empty log.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

// One bad row: insert is SQL run after kHandMadeRecords, and name becomes the last part of the
// test's name.
struct HostileRecord {
  const char* name;
  const char* insert;
  const char* problem;  // what the warning must say
};

class HostileRecordRow : public ProgressRecords, public ::testing::WithParamInterface<HostileRecord> {};

// Without NOT NULL, so that a hand-edited file can hold every kind of bad row.
constexpr const char* kHandMadeRecords =
    "CREATE TABLE progress (key TEXT PRIMARY KEY, value INTEGER); PRAGMA user_version = 1;"
    "INSERT INTO progress VALUES ('Coins', 1234);"
    "CREATE TABLE records (key TEXT PRIMARY KEY, value BLOB); INSERT INTO records VALUES ('GhostLevel2', x'0102');";

// Each file holds one bad row beside two good ones, 1234 coins and the two bytes of GhostLevel2.
// Opening it must warn once and drop only the bad row.
TEST_P(HostileRecordRow, IsDroppedWithAWarningWhileTheRestStays) {
  engine::testing::forgeDatabase(file, std::string(kHandMadeRecords) + GetParam().insert);
  auto prefs = SqlitePreferences::open(file, log);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find(GetParam().problem), std::string::npos) << log.lines()[0].text;
  // For BlobKey no row has this key at all, so there the check passes whatever became of the bad
  // row.
  EXPECT_EQ(prefs->getRecord("GhostLevel9"), "");
  EXPECT_EQ(prefs->getRecord("GhostLevel2"), std::string("\x01\x02", 2));
  EXPECT_EQ(prefs->getInt("Coins", 0), 1234);
  EXPECT_EQ(engine::testing::setAside(file).size(), 1u) << "the file as it was is kept beside it";
  prefs.reset();
  Log later;
  // Nothing was saved in between, so a silent second opening shows that the row was removed from
  // the file itself, not just skipped in memory.
  SqlitePreferences::open(file, later);
  EXPECT_TRUE(later.lines().empty()) << "the row is gone: " << later.lines().front().text;
}

// The value column is declared BLOB, which converts nothing, so 'fast' is stored as text and 12 as
// an integer. A blob put in the TEXT key column stays a blob too, which is how x'ff00' becomes a
// key that is not text.
INSTANTIATE_TEST_SUITE_P(
    , HostileRecordRow,
    ::testing::Values(
        HostileRecord{"Oversized", "INSERT INTO records VALUES ('GhostLevel9', zeroblob(16385));",
                      "\"GhostLevel9\" holds 16385 bytes, more than the 16384 a record may"},
        HostileRecord{"TextValue", "INSERT INTO records VALUES ('GhostLevel9', 'fast');", "is not binary data"},
        HostileRecord{"NumberValue", "INSERT INTO records VALUES ('GhostLevel9', 12);", "is not binary data"},
        HostileRecord{"NullValue", "INSERT INTO records VALUES ('GhostLevel9', NULL);", "is not binary data"},
        HostileRecord{"BlobKey", "INSERT INTO records VALUES (x'ff00', x'01');", "a record whose key is not text"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// The records table has name and size where key and value are expected. The progress table beside
// it has the right columns, yet the file as a whole counts as unusable, not only its records.
TEST_F(ProgressRecords, ARecordsTableOfOtherColumnsMakesTheFileUnusable) {
  engine::testing::forgeDatabase(file,
                                 "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                                 "PRAGMA user_version = 1; CREATE TABLE records (name TEXT, size INTEGER);");
  auto prefs = SqlitePreferences::open(file, log);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("its records table has the wrong columns"), std::string::npos)
      << log.lines()[0].text;
  prefs->setRecord("GhostLevel0", "best");
  // This has to land in a new file at the same path: the reopening below finds "best" there,
  // though the forged table had no value column to hold it.
  prefs->save();
  prefs.reset();
  EXPECT_EQ(SqlitePreferences::open(file, log)->getRecord("GhostLevel0"), "best") << "the fresh file saves records";
}

}  // namespace
