// Progress files the game did not write as it should: damaged, foreign, truncated, or edited
// by hand. Each gives one warning naming the file, a fresh start for what is unusable, the
// original kept beside it, and saves that work afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "forged_files.h"
#include "progress_file_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::SqlitePreferences;

using engine::testing::forgeDatabase;
using engine::testing::readBytes;

// Takes the folder and adds the file name itself; the list is empty when opening found nothing to
// set aside.
std::vector<fs::path> setAside(const fs::path& folder) { return engine::testing::setAside(folder / "progress.db"); }

class BadProgressFileTest : public engine::testing::ProgressFileTest {
 protected:
  // The single warning that opening must have written, which names the file.
  std::string onlyWarning() const {
    // ADD_FAILURE records the failure but does not leave the function, so the early return keeps
    // lines()[0] from being read on an empty log. The empty string it returns also fails the
    // callers' searches for the problem text.
    if (log.lines().size() != 1 || log.lines()[0].level != engine::LogLevel::Warning) {
      ADD_FAILURE() << "expected exactly one warning, got " << log.lines().size() << " lines";
      return {};
    }
    const std::string& text = log.lines()[0].text;
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;
    return text;
  }

  // After recovery the store saves normally, and the saved file opens without complaint when
  // the game starts again.
  void expectLaterSaveWorks(std::unique_ptr<SqlitePreferences>& prefs) {
    // The pointer comes by reference so that reset can close the caller's store before the file is
    // opened again; the caller's prefs is null afterwards.
    prefs->setInt("Coins", 42);
    prefs->save();
    prefs.reset();
    // A separate log, since the fixture's one already holds the warning from the first opening.
    Log later;
    EXPECT_EQ(SqlitePreferences::open(file, later)->getInt("Coins", 0), 42);
    EXPECT_TRUE(later.lines().empty()) << later.lines().front().text;
  }
};

struct UnusableFile {
  const char* name;
  void (*make)(const fs::path& file);
  const char* problem;  // what the warning must say is wrong
};

// Writes 200 lines of 42 bytes, 8400 in all, so the file is far longer than SQLite's 100-byte
// header and is refused for its content, not for being too short.
void writeGarbage(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < 200; ++i) out << "Coins=5000 but not in any database format\n";
}

void writeForeignDatabase(const fs::path& file) {
  forgeDatabase(file,
                "CREATE TABLE scores (player TEXT, points REAL); INSERT INTO scores VALUES ('a', 1.5);");
}

// The version is 1, as in the hand-made schema further down, so only the columns differ: value is
// TEXT and there is an extra note.
void writeProgressTableWithOtherColumns(const fs::path& file) {
  forgeDatabase(file, "CREATE TABLE progress (key TEXT, value TEXT, note TEXT); PRAGMA user_version = 1;");
}

// The columns are the usual ones here, which leaves version 2 as the only thing to object to.
void writeNewerSchema(const fs::path& file) {
  forgeDatabase(file,
                "CREATE TABLE progress (key TEXT PRIMARY KEY, value INTEGER); PRAGMA user_version = 2;");
}

// The keys alone come to 3790 bytes (10 of 11 letters, 90 of 12, 200 of 13), so cutting at 2048
// surely loses data. The inner block closes the store before the cut, and its own log keeps this
// opening out of the warnings the test counts.
void writeTruncatedSave(const fs::path& file) {
  {
    Log ignored;
    auto prefs = SqlitePreferences::open(file, ignored);
    for (int car = 0; car < 300; ++car) prefs->setInt("Car" + std::to_string(car) + "_Bought", 1);
    prefs->save();
  }
  fs::resize_file(file, 2048);  // keeps the header and first page, loses the rest
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class UnusableProgressFile : public BadProgressFileTest,
                             public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableProgressFile, IsKeptAsideAndProgressStartsFresh) {
  GetParam().make(file);
  // Read before opening, because recovery puts a fresh store in this file's place.
  const std::string original = readBytes(file);

  auto prefs = SqlitePreferences::open(file, log);

  const std::string warning = onlyWarning();
  EXPECT_NE(warning.find(GetParam().problem), std::string::npos) << warning;
  const std::vector<fs::path> aside = setAside(folder.path());
  // An ASSERT, since aside[0] is read straight after.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(warning.find(aside[0].string()), std::string::npos) << warning;
  // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of raw bytes.
  EXPECT_TRUE(readBytes(aside[0]) == original) << "the file set aside is not the original";
  // The truncated save held 1 under this key, so getting the default back shows that nothing was
  // salvaged from it.
  EXPECT_EQ(prefs->getInt("Car0_Bought", -1), -1);
  expectLaterSaveWorks(prefs);
}

INSTANTIATE_TEST_SUITE_P(
    , UnusableProgressFile,
    ::testing::Values(UnusableFile{"GarbageBytes", writeGarbage, "not a database"},
                      UnusableFile{"ForeignDatabase", writeForeignDatabase, "other data"},
                      UnusableFile{"ProgressTableWithOtherColumns", writeProgressTableWithOtherColumns,
                                   "wrong columns"},
                      UnusableFile{"NewerSchemaVersion", writeNewerSchema, "newer version"},
                      UnusableFile{"Truncated", writeTruncatedSave, "malformed"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Each store is a temporary that closes at the end of its statement, before the file is
// overwritten again. If both bad files were given one name, only one would be found here.
TEST_F(BadProgressFileTest, SecondBadFileInTheSameSecondGetsItsOwnName) {
  writeGarbage(file);
  SqlitePreferences::open(file, log);
  writeGarbage(file);
  SqlitePreferences::open(file, log);
  EXPECT_EQ(setAside(folder.path()).size(), 2u);
  EXPECT_EQ(log.lines().size(), 2u);
}

// The table as this game's first schema defines it, without NOT NULL, so that a hand-edited
// file can hold every kind of bad row.
constexpr const char* kHandMadeSchema =
    "CREATE TABLE progress (key TEXT PRIMARY KEY, value INTEGER); PRAGMA user_version = 1;"
    "INSERT INTO progress VALUES ('Coins', 1234);";

// The insert runs right after the hand-made schema, so each file holds one valid Coins row and one
// bad row.
struct HostileRow {
  const char* name;
  const char* insert;
  const char* problem;
};

class HostileRowTest : public BadProgressFileTest, public ::testing::WithParamInterface<HostileRow> {};

TEST_P(HostileRowTest, IsIgnoredWhileTheValidEntriesStay) {
  forgeDatabase(file, std::string(kHandMadeSchema) + GetParam().insert);
  // Rows are compared here, not bytes as for unusable files: the copy must hold the same entries,
  // the bad one included.
  const std::vector<std::string> original = engine::testing::storedRows(file);

  auto prefs = SqlitePreferences::open(file, log);

  const std::string warning = onlyWarning();
  EXPECT_NE(warning.find(GetParam().problem), std::string::npos) << warning;
  // The default shows the bad value was dropped, not converted. In the cases with a bad key no
  // such entry exists, and the warning text carries the test.
  EXPECT_EQ(prefs->getInt("Car3_Bought", -1), -1);
  EXPECT_EQ(prefs->getInt("Coins", 0), 1234);
  const std::vector<fs::path> aside = setAside(folder.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(warning.find(aside[0].string()), std::string::npos) << warning;
  EXPECT_EQ(engine::testing::storedRows(aside[0]), original) << "the copy set aside is not the file as it was";
  expectLaterSaveWorks(prefs);  // also shows the bad row is gone: no second warning
}

// The numbers would go wrong quietly if merely cut to 32 bits: 1099511627776 is 2 to the 40th and
// would become 0, while 2147483648 would become -2147483648. SQLite leaves 'yes' and 0.5 as they
// are in an INTEGER column because neither converts without loss, and it allows NULL in a TEXT
// primary key.
INSTANTIATE_TEST_SUITE_P(
    , HostileRowTest,
    ::testing::Values(
        HostileRow{"TextValue", "INSERT INTO progress VALUES ('Car3_Bought', 'yes');",
                   "\"Car3_Bought\" holds \"yes\""},
        HostileRow{"FractionValue", "INSERT INTO progress VALUES ('Car3_Bought', 0.5);", "not an integer"},
        HostileRow{"TwoToTheFortieth", "INSERT INTO progress VALUES ('Car3_Bought', 1099511627776);",
                   "1099511627776, outside the 32-bit range"},
        HostileRow{"JustAboveIntMax", "INSERT INTO progress VALUES ('Car3_Bought', 2147483648);", "outside"},
        HostileRow{"JustBelowIntMin", "INSERT INTO progress VALUES ('Car3_Bought', -2147483649);", "outside"},
        HostileRow{"NullValue", "INSERT INTO progress VALUES ('Car3_Bought', NULL);", "no value"},
        HostileRow{"BlobValue", "INSERT INTO progress VALUES ('Car3_Bought', x'0102');", "binary data"},
        HostileRow{"BlobKey", "INSERT INTO progress VALUES (x'ff00', 1);", "key is not text"},
        HostileRow{"NullKey", "INSERT INTO progress VALUES (NULL, 1);", "key is not text"}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(BadProgressFileTest, ValuesAtTheEdgesOfTheRangeAreValidEntries) {
  forgeDatabase(file, std::string(kHandMadeSchema) +
                          "INSERT INTO progress VALUES ('Highest', 2147483647), ('Lowest', -2147483648),"
                          "('TypedAsText', '17'), ('coins', 5);");
  auto prefs = SqlitePreferences::open(file, log);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  EXPECT_EQ(prefs->getInt("Highest", 0), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the plain literal would
  // have a wider type.
  EXPECT_EQ(prefs->getInt("Lowest", 0), -2147483647 - 1);
  EXPECT_EQ(prefs->getInt("TypedAsText", 0), 17);  // the column's integer type converts it on insert
  EXPECT_EQ(prefs->getInt("Coins", 0), 1234);      // keys are case-sensitive
  EXPECT_EQ(prefs->getInt("coins", 0), 5);
  EXPECT_TRUE(setAside(folder.path()).empty());
}

}  // namespace
