#pragma once
// The preferences store: the player's saved progress (coins, completed levels, bought cars,
// selected car) as 32-bit integers under case-sensitive text keys, and a few records, runs of
// bytes kept whole (a level's best run). The game only ever reads with a default, writes, and
// saves; everything else here is how that survives a restart.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/instance_lock.h"
#include "engine/prefs/progress_file.h"

namespace engine {

class Log;

class Preferences {
 public:
  virtual ~Preferences() = default;
  // The stored value, or `fallback` when the key was never written.
  virtual int getInt(std::string_view key, int fallback) const = 0;
  // Whether the key holds a number (a row that could not be read does not count).
  virtual bool contains(std::string_view key) const = 0;
  // Visible to getInt at once; reaches disk on the next save().
  virtual void setInt(std::string_view key, int value) = 0;
  // Records have keys of their own, apart from the numbers'. A record never written, or one
  // the file held that could not be read, reads as empty; at most kLongestRecord bytes are
  // kept (setRecord refuses a longer one, with a warning from the store that has a log).
  static constexpr std::size_t kLongestRecord = ProgressFile::kLongestRecord;
  virtual std::string getRecord(std::string_view key) const = 0;
  // Visible to getRecord at once; reaches disk on the next save(), as a number does.
  virtual void setRecord(std::string_view key, std::string bytes) = 0;
  // Commits every write since the last save atomically (all or nothing).
  virtual void save() = 0;
};

// Values that live only as long as the object: for tests of game code, which check that a
// group of writes was followed by a save.
class MemoryPreferences final : public Preferences {
 public:
  int getInt(std::string_view key, int fallback) const override;
  bool contains(std::string_view key) const override { return values_.find(key) != values_.end(); }
  void setInt(std::string_view key, int value) override;
  std::string getRecord(std::string_view key) const override;
  void setRecord(std::string_view key, std::string bytes) override;
  void save() override { ++saveCount_; }

  int saveCount() const { return saveCount_; }

 private:
  std::map<std::string, int, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> records_;
  int saveCount_ = 0;
};

// How long the store below waits for another program's lock on its file.
struct ProgressLockWaits {
  // At start-up a short wait is better than a session without the player's progress.
  std::chrono::milliseconds atStart{5000};
  // A save runs on the game's frame, however long the file stays locked: it gives up sooner,
  // keeps the values, and the next save tries again.
  std::chrono::milliseconds atSave{250};
};

// Saved progress in an SQLite file. Reads come from memory; save() writes the changed
// entries in one transaction, and a save that has returned survives the game being killed.
// A file that cannot be used is reported in the log, and the game plays on instead of
// failing: a damaged regular file is set aside and progress starts fresh; a file that may
// only be read, or that another running copy of the game saves to, is played from and never
// written; anything that is not a regular file is left untouched and the session runs from
// memory; a file out of reach for now (locked, no disk space, folder missing) is tried again
// at each save, and once it opens, what it holds wins over the values this session began with
// (the first-run seeding above all). A save never waits for the file longer than a save may.
class SqlitePreferences final : public Preferences {
 public:
  using LockWaits = ProgressLockWaits;

  // Never throws for a bad file. Problems go to `log`, which must outlive the store.
  static std::unique_ptr<SqlitePreferences> open(const std::filesystem::path& file, Log& log,
                                                 const LockWaits& waits = {});
  // A save that could not reach the file is tried once more here; writes made after the last
  // save() are dropped, exactly as when the game is killed.
  ~SqlitePreferences() override;

  int getInt(std::string_view key, int fallback) const override;
  bool contains(std::string_view key) const override;
  void setInt(std::string_view key, int value) override;
  std::string getRecord(std::string_view key) const override;
  void setRecord(std::string_view key, std::string bytes) override;
  // On failure the values stay in memory, a warning is logged and the next save tries again.
  void save() override;

  // Whether saves can reach the file this session (false: read-only, another copy, memory only).
  bool savesToFile() const { return mode_ == Mode::Saving; }

 private:
  enum class Mode { Saving, PlayOnly, MemoryOnly };

  SqlitePreferences(std::filesystem::path file, Log& log, const LockWaits& waits);
  ProgressFile::Opened openFile(std::chrono::milliseconds wait) const;
  void startWith(ProgressFile::Opened opened);
  bool claimFile();
  bool writePending();
  bool reopenForSave();
  void warnSaveFailed(const std::string& problem);

  std::filesystem::path path_;
  Log& log_;
  LockWaits waits_;
  Mode mode_ = Mode::Saving;
  std::unique_ptr<InstanceLock> lock_;
  std::unique_ptr<ProgressFile> file_;  // null while running from memory or after a failed save
  bool fileRead_ = true;       // false while the file's own values have never been read
  bool failing_ = false;       // saves are failing; warned once until one succeeds again
  bool toldUnlocked_ = false;  // the player was told that the file cannot be locked
  std::map<std::string, int, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> records_;
  // Keys written since the last save(), and asked to be saved but not yet in the file: the
  // numbers' and the records'.
  struct Keys {
    std::set<std::string, std::less<>> numbers, records;
    bool empty() const { return numbers.empty() && records.empty(); }
    std::size_t size() const { return numbers.size() + records.size(); }
    void merge(Keys& other) {
      numbers.merge(other.numbers);
      records.merge(other.records);
    }
    void clear() {
      numbers.clear();
      records.clear();
    }
  };
  Keys unsaved_;
  Keys pending_;
};

// Where the progress file lives: $XDG_DATA_HOME/crashway/progress.db, else
// $HOME/.local/share/crashway/progress.db, else ./crashway-progress.db.
// SqlitePreferences::open creates the folder when it is missing.
std::filesystem::path defaultPreferencesPath();

}  // namespace engine
