#pragma once
// The preferences store: the player's saved progress (coins, completed levels, bought cars,
// selected car) as 32-bit integers under case-sensitive text keys. The game only ever reads
// with a default, writes, and saves; everything else here is how that survives a restart.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Log;
class ProgressFile;

class Preferences {
 public:
  virtual ~Preferences() = default;
  // The stored value, or `fallback` when the key was never written.
  virtual int getInt(std::string_view key, int fallback) const = 0;
  // Visible to getInt at once; reaches disk on the next save().
  virtual void setInt(std::string_view key, int value) = 0;
  // Commits every write since the last save atomically (all or nothing).
  virtual void save() = 0;
};

// Values that live only as long as the object: for tests of game code, which check that a
// group of writes was followed by a save.
class MemoryPreferences final : public Preferences {
 public:
  int getInt(std::string_view key, int fallback) const override;
  void setInt(std::string_view key, int value) override;
  void save() override { ++saveCount_; }

  int saveCount() const { return saveCount_; }

 private:
  std::map<std::string, int, std::less<>> values_;
  int saveCount_ = 0;
};

// Saved progress in an SQLite file. Reads come from memory; save() writes the changed
// entries in one transaction. A file that cannot be used is reported in the log and set
// aside, and the game starts fresh instead of failing.
class SqlitePreferences final : public Preferences {
 public:
  // Never throws for a bad file: a missing one is created, a damaged one is moved aside
  // (or, if even that fails, the session runs from memory). Problems go to `log`, which must
  // outlive the store.
  static std::unique_ptr<SqlitePreferences> open(const std::filesystem::path& file, Log& log);
  ~SqlitePreferences() override;

  int getInt(std::string_view key, int fallback) const override;
  void setInt(std::string_view key, int value) override;
  // On failure the values stay in memory, a warning is logged and the next save tries again.
  void save() override;

 private:
  SqlitePreferences(std::filesystem::path file, Log& log);
  bool reopenForSave();
  void warnSaveFailed(const std::string& problem);

  std::filesystem::path path_;
  Log& log_;
  std::unique_ptr<ProgressFile> file_;  // null while running from memory or after a failed save
  bool memoryOnly_ = false;             // the file could not be used at all this session
  std::map<std::string, int, std::less<>> values_;
  std::set<std::string, std::less<>> unsaved_;
};

// Where the progress file lives: $XDG_DATA_HOME/crashway/progress.db, else
// $HOME/.local/share/crashway/progress.db, else ./crashway-progress.db.
// SqlitePreferences::open creates the folder when it is missing.
std::filesystem::path defaultPreferencesPath();

}  // namespace engine
