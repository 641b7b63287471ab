// What game code may rely on from any preferences store, the test one included.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "temp_folder.h"

namespace {

using Factory =
    std::function<std::unique_ptr<engine::Preferences>(const std::filesystem::path&, engine::Log&)>;

// `make` gets a path and a log for every kind of store, so one fixture can build them all.
struct Store {
  const char* name;
  Factory make;
};

class PreferencesContract : public ::testing::TestWithParam<Store> {
 protected:
  engine::testing::TempFolder folder;
  engine::Log log;
  // The initializer uses `folder` and `log`, so they must be declared above it. They are also
  // destroyed after the store, which may still need them while closing.
  std::unique_ptr<engine::Preferences> prefs = GetParam().make(folder / "progress.db", log);
};

TEST_P(PreferencesContract, AbsentKeyGivesTheReadersFallback) {
  prefs->setInt("Car1_Bought", 1);
  // The fallback equals the value stored under Car1_Bought, and the next two keys differ from that
  // one by an added digit and a trailing space. Only an exact match may count as present.
  EXPECT_EQ(prefs->getInt("Car0_Bought", 1), 1);
  EXPECT_EQ(prefs->getInt("Car10_Bought", 0), 0);
  EXPECT_EQ(prefs->getInt("Car1_Bought ", -5), -5);
}

TEST_P(PreferencesContract, WritesShowBeforeAnySaveAndKeysAreCaseSensitive) {
  prefs->setInt("Coins", 5000);
  prefs->setInt("coins", 7);
  // A second write to the same key replaces the first, and the differently cased key keeps its 7.
  prefs->setInt("Coins", 5100);
  EXPECT_EQ(prefs->getInt("Coins", 0), 5100);
  EXPECT_EQ(prefs->getInt("coins", 0), 7);
  EXPECT_EQ(prefs->getInt("COINS", -1), -1);
  prefs->save();
  // Saving must not drop or change what the open store returns.
  EXPECT_EQ(prefs->getInt("Coins", 0), 5100);
  EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(, PreferencesContract,
                         ::testing::Values(Store{"Memory",
                                                 [](const std::filesystem::path&,
                                                    engine::Log&) -> std::unique_ptr<engine::Preferences> {
                                                   // The memory store needs neither the path nor the
                                                   // log.
                                                   return std::make_unique<engine::MemoryPreferences>();
                                                 }},
                                           Store{"Sqlite",
                                                 [](const std::filesystem::path& file, engine::Log& log)
                                                     -> std::unique_ptr<engine::Preferences> {
                                                   return engine::SqlitePreferences::open(file, log);
                                                 }}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
